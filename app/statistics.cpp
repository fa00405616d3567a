/*
 * Turns counts and clock ticks into the figures and GBK texts of a typing test. The arithmetic is
 * in whole numbers, so fractions are cut off: 2 right of 3 is 66 percent.
 */
#include "app/statistics.h"

#include "platform/gbk.h"

namespace {
const std::string kMinutes = gbk::FromUtf8("分");
const std::string kSeconds = gbk::FromUtf8("秒");
}  // namespace

std::string FormatElapsed(std::int64_t seconds) {
  std::int64_t s = seconds % 60;
  return std::to_string(seconds / 60) + kMinutes + (s < 10 ? "0" : "") + std::to_string(s) +
         kSeconds;
}

// Multiplied first to keep precision: 50 characters in 40 seconds give 75, where dividing first
// would give 60.
std::int64_t Speed(std::int64_t typed, std::int64_t seconds) {
  return seconds <= 0 ? 0 : typed * 60 / seconds;
}

std::int64_t Accuracy(std::int64_t correct, std::int64_t typed) {
  return typed <= 0 ? 0 : correct * 100 / typed;
}

std::int64_t ElapsedSeconds(std::int64_t nowTick, std::int64_t startTick) {
  return (nowTick - startTick) / 1000 + 1;
}

std::array<std::string, 5> SummaryLines(const std::string& time, const std::string& count,
                                        const std::string& speed, const std::string& accuracy) {
  return {"", gbk::FromUtf8("    用时：") + time + "  ",
          gbk::FromUtf8("    字数：") + count + gbk::FromUtf8("字") + "  ",
          gbk::FromUtf8("    速度：") + speed + gbk::FromUtf8("字每分钟") + "  ",
          gbk::FromUtf8("  正确率：") + accuracy + "%" + "  "};
}

// Counts GBK bytes at 8 pixels each. A 4-byte name starts at (42 - 4) * 8 = 304; with the 10-byte
// prefix the caption is 112 wide and ends at 416.
int UserCaptionX(const std::string& userName) {
  return (42 - static_cast<int>(userName.size())) * 8;
}

std::string UserCaption(const std::string& userName) {
  return gbk::FromUtf8("墨梭小子：") + userName;
}
