/*
 * Pins the elapsed time, speed, accuracy, summary lines and user caption to exact values. Expected
 * text is written in UTF-8 while the functions work in GBK, so one side is converted before
 * comparing. Column positions and widths count GBK bytes, two to a Chinese character.
 */
#include "app/statistics.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"

namespace {

TEST(Statistics, ElapsedTimeText) {
  struct Case {
    std::int64_t seconds;
    const char* text;
  } cases[] = {{0, "0分00秒"},    {5, "0分05秒"},     {60, "1分00秒"},
               {720, "12分00秒"}, {5999, "99分59秒"}, {6000, "100分00秒"}};
  for (const auto& c : cases) EXPECT_EQ(gbk::ToUtf8(FormatElapsed(c.seconds)), c.text);
}

TEST(Statistics, SpeedAndAccuracyDropTheFraction) {
  EXPECT_EQ(Speed(100, 120), 50);
  EXPECT_EQ(Accuracy(90, 100), 90);
  EXPECT_EQ(Speed(7, 3), 140);  // exact, where floating point gives 139.99…
  EXPECT_EQ(Speed(1, 7), 8);
  EXPECT_EQ(Accuracy(2, 3), 66);
  EXPECT_EQ(Accuracy(0, 0), 0);
  EXPECT_EQ(Speed(0, 0), 0);
}

TEST(Statistics, TheSecondThatHasBegunCounts) {
  EXPECT_EQ(ElapsedSeconds(1000, 1000), 1);
  EXPECT_EQ(ElapsedSeconds(1900, 1000), 1);
  // 59999 ms have passed: 59 whole seconds plus the one begun make 60.
  EXPECT_EQ(ElapsedSeconds(60000 + 1000 - 1, 1000), 60);
}

TEST(Statistics, SummaryColonsStandInOneColumn) {
  auto lines = SummaryLines("1" + gbk::FromUtf8("分00秒"), "12", "50", "90");
  EXPECT_EQ(lines[0], "");
  for (int i = 1; i < 5; ++i) EXPECT_EQ(lines[i].find(gbk::FromUtf8("：")), 8u) << i;
  EXPECT_EQ(gbk::ToUtf8(lines[4]), "  正确率：90%  ");
  EXPECT_EQ(gbk::ToUtf8(lines[3]), "    速度：50字每分钟  ");
}

// A byte is 8 pixels wide: starting at 272 leaves 144 pixels, so 18 bytes, 8 of them the name.
TEST(Statistics, UserCaptionEndsAt416) {
  EXPECT_EQ(UserCaptionX(gbk::FromUtf8("默认用户")), 272);
  EXPECT_EQ(UserCaptionX("abcdefghij"), 256);
  EXPECT_EQ(UserCaptionX("ab") + 8 * static_cast<int>(UserCaption("ab").size()), 416);
}

}  // namespace
