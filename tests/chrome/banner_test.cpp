#include "chrome/banner.h"

#include <gtest/gtest.h>

#include <QImage>
#include <vector>

namespace {

using chrome::BannerScroller;
using chrome::BannerTextBox;

struct Event {
  int tick;
  int atMs;  // when the tick ran, counted from the start of the timer
  int x;
  int interval;
  bool erased;
};

// The ticks at which something other than a plain step happens, over a fixed clock: every tick
// runs one interval (as set before it) after the previous one.
std::vector<Event> RunBanner(int ticks) {
  BannerScroller banner;
  std::vector<Event> events;
  int interval = BannerScroller::kStepMs, atMs = 0;
  for (int tick = 1; tick <= ticks; ++tick) {
    atMs += interval;
    const int before = interval;
    interval = banner.Tick(interval);
    if (interval != before || banner.Erased())
      events.push_back({tick, atMs, banner.X(), interval, banner.Erased()});
  }
  return events;
}

TEST(BannerScrollerTest, RunsLeftPausesTwiceAndStartsAgainFromTheRight) {
  const std::vector<Event> events = RunBanner(700);
  const Event expected[] = {
      {110, 2310, -220, 2128, false},  // from 0 straight to the second pause
      {111, 4438, -222, 21, false},
      {252, 7399, 280, 21, true},    // passed -500: cleared, back at the right
      {367, 9814, 50, 2128, false},  // the first half, read in the middle
      {368, 11942, 48, 21, false},
      {502, 14756, -220, 2128, false},  // the second half
      {503, 16884, -222, 21, false},
      {644, 19845, 280, 21, true},
  };
  ASSERT_EQ(events.size(), std::size(expected));
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].tick, expected[i].tick) << i;
    EXPECT_EQ(events[i].atMs, expected[i].atMs) << i;
    EXPECT_EQ(events[i].x, expected[i].x) << i;
    EXPECT_EQ(events[i].interval, expected[i].interval) << i;
    EXPECT_EQ(events[i].erased, expected[i].erased) << i;
  }
}

TEST(BannerScrollerTest, AnIntervalOtherThanThePauseIsLeftAlone) {
  BannerScroller banner;
  EXPECT_EQ(banner.Tick(35), 35);
  EXPECT_EQ(banner.X(), -2);
}

// The columns of the box that hold text (navy ink on white).
std::pair<int, int> InkColumns(BannerTextBox& box, int x) {
  box.SetTextX(x);
  const QImage shot = box.grab().toImage();
  int first = -1, last = -1;
  for (int col = 0; col < shot.width(); ++col)
    for (int row = 0; row < shot.height(); ++row)
      if (qBlue(shot.pixel(col, row)) > qRed(shot.pixel(col, row)) + 60) {
        if (first < 0) first = col;
        last = col;
        break;
      }
  return {first, last};
}

TEST(BannerTextBoxTest, EachHalfStandsCentredWhileTheTextPauses) {
  BannerTextBox box;
  ASSERT_EQ(box.size(), QSize(282, 35));
  for (int x : {50, -220}) {
    const auto [first, last] = InkColumns(box, x);
    ASSERT_GE(first, 0) << "no text at " << x;
    EXPECT_GT(first, 4) << x;
    EXPECT_LT(last, 277) << x;
    // Centred by advance: a closing full-width mark keeps its ink to the left of its cell.
    EXPECT_LE(std::abs(first - (281 - last)), 16) << "not centred at " << x;
  }
  EXPECT_EQ(InkColumns(box, -502).first, -1) << "gone past -500";
  EXPECT_EQ(InkColumns(box, 282).first, -1) << "not yet in";
}

}  // namespace
