#include "chrome/about_animation.h"

#include <gtest/gtest.h>

#include <QRect>
#include <vector>

namespace {

using chrome::AboutAnimation;

// The test display while idle: 424 x 132, black, bold.
class AboutAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas_.SetBold(true);
    canvas_.SetOnChanged([this](const QRect& area) { changed_.push_back(area); });
  }
  // One tick at the timer's current interval; the interval it asks for is kept.
  void Tick() {
    changed_.clear();
    interval_ = animation_.Tick(interval_);
  }
  // Whether some pixel of the band [top, top + 18) is exactly this colour.
  bool BandShows(int top, Rgb colour) const {
    for (int y = top; y < top + 18; ++y)
      for (int x = 0; x < canvas_.Width(); ++x)
        if (canvas_.PixelAt(x, y) == colour) return true;
    return false;
  }
  bool BandIsBlank(int top) const {
    for (int y = top; y < top + 18; ++y)
      for (int x = 0; x < canvas_.Width(); ++x)
        if (canvas_.PixelAt(x, y) != MakeRgb(0, 0, 0)) return false;
    return true;
  }

  Canvas canvas_{424, 132};
  AboutAnimation animation_{canvas_};
  int interval_ = AboutAnimation::kStartMs;
  std::vector<QRect> changed_;
};

TEST_F(AboutAnimationTest, TheFirstRoundSlidesInEachLineThenPausesWithEverythingShown) {
  Tick();  // 28 ms after the start: the title begins at the far sides
  EXPECT_EQ(interval_, 56);
  EXPECT_EQ(animation_.Step(), 1);
  EXPECT_EQ(animation_.X(), 420);
  EXPECT_EQ(animation_.Brightness(), 8);  // 1 + 256 / 37, rounded

  int ticks = 0;
  while (animation_.X() > 84) {
    Tick();
    ++ticks;
    ASSERT_LT(ticks, 100);
  }
  EXPECT_EQ(ticks, 38) << "the copies meet after about two seconds";
  EXPECT_EQ(animation_.X(), 83);
  // The brightness rose past 255: the title is drawn in full yellow.
  EXPECT_TRUE(BandShows(8, MakeRgb(255, 255, 0)));

  // The four credit lines follow, each from x = 420, in blue-green at y = 40, 60, 80, 100.
  for (int step = 2; step <= 5; ++step) {
    Tick();
    EXPECT_EQ(animation_.Step(), step);
    EXPECT_EQ(animation_.X(), 420);
    EXPECT_EQ(animation_.Brightness(), 8);
    for (int i = 0; i < 38; ++i) Tick();
    EXPECT_EQ(animation_.X(), 83) << step;
    // Brightness 8 + 38 x 7 = 274: blue clamped to 255, green 274 / 1.2.
    EXPECT_TRUE(BandShows(20 * step, MakeRgb(0, 228, 255))) << "line " << step - 1;
  }
  EXPECT_TRUE(BandShows(8, MakeRgb(255, 255, 0))) << "the title stays";

  Tick();  // all five have met: a pause, nothing drawn
  EXPECT_EQ(animation_.Step(), 6);
  EXPECT_EQ(interval_, 2100);
  EXPECT_TRUE(changed_.empty());
}

TEST_F(AboutAnimationTest, EverythingFadesTogetherThenANewRoundBeginsWithTheTitle) {
  while (interval_ != AboutAnimation::kPauseMs) Tick();
  // The fade-out runs below zero; 256 added gives the brightness seen: 232 down to 57.
  const int seen[] = {232, 207, 182, 157, 132, 107, 82, 57};
  for (int b : seen) {
    Tick();
    EXPECT_EQ(interval_, 56);
    EXPECT_EQ(animation_.Brightness() + 256, b);
    EXPECT_TRUE(BandShows(8, MakeRgb(b, b, 0))) << b;
    const int green = static_cast<int>(b / 1.3 + 0.5);
    for (int top : {40, 60, 80, 100})
      EXPECT_TRUE(BandShows(top, MakeRgb(0, green, b))) << b << " at " << top;
  }
  Tick();  // faded out: the display is cleared
  for (int top : {8, 40, 60, 80, 100}) EXPECT_TRUE(BandIsBlank(top)) << top;
  EXPECT_EQ(animation_.X(), 1);

  Tick();  // a new round: the title again, at full brightness
  EXPECT_EQ(animation_.Step(), 1);
  EXPECT_EQ(animation_.X(), 420);
  EXPECT_GT(animation_.Brightness(), 255);
  for (int i = 0; i < 38; ++i) Tick();
  EXPECT_TRUE(BandShows(8, MakeRgb(255, 255, 0)));
  EXPECT_TRUE(BandIsBlank(40));
}

TEST_F(AboutAnimationTest, ARestartAtTheStartIntervalBeginsFromTheTitle) {
  for (int i = 0; i < 100; ++i) Tick();  // somewhere in line 2
  ASSERT_EQ(animation_.Step(), 3);
  interval_ = AboutAnimation::kStartMs;  // a test ended, or the skin changed
  Tick();
  EXPECT_EQ(animation_.Step(), 1);
  EXPECT_EQ(animation_.X(), 420);
}

TEST_F(AboutAnimationTest, EachSlidingTickRepaintsOnlyItsStrip) {
  for (int i = 0; i < 200; ++i) {
    Tick();
    if (interval_ == AboutAnimation::kPauseMs) break;
    QRect all;
    for (const QRect& area : changed_) all |= area.intersected(QRect(0, 0, 424, 132));
    const int top = animation_.Step() == 1 ? 8 : 20 * animation_.Step();
    EXPECT_GE(all.top(), top - 2) << "tick " << i;
    EXPECT_LE(all.bottom(), top + 33 + 2) << "tick " << i;
  }
}

TEST(AboutAnimationColourTest, ComponentsOutsideTheRangeAreBroughtIntoIt) {
  struct Case {
    double value;
    int expected;
  };
  const Case cases[] = {{0, 0},     {128.4, 128}, {255, 255}, {262, 255}, {549, 255},
                        {-24, 232}, {-199, 57},   {-256, 0},  {-300, 0},  {178.46, 178}};
  for (const Case& c : cases) EXPECT_EQ(AboutAnimation::Component(c.value), c.expected) << c.value;
}

TEST(AboutAnimationTextTest, TitleAndCreditsFitTheDisplay) {
  EXPECT_EQ(AboutAnimation::Title().size(), 23u);
  for (const std::string& line : AboutAnimation::CreditLines()) {
    EXPECT_FALSE(line.empty());
    EXPECT_LE(86 + static_cast<int>(line.size()) * 8, 424) << "a line ends inside the display";
  }
}

}  // namespace
