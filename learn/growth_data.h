#pragma once
// What the growth chart draws: the results of the record file as points, Chinese and English
// apart, with their moving average and the best speed.

#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "records/test_detail.h"

namespace learn {

struct GrowthPoint {
  DateTime start;
  std::string kind;  // GBK test kind
  int speed = 0;     // characters per minute
  int accuracy = 0;  // percent
};

// A record line (without its CR LF) read back; nothing when it is not one.
std::optional<GrowthPoint> ParseRecordLine(std::string_view line);

struct GrowthSeries {
  std::vector<GrowthPoint> points;    // oldest first
  std::vector<double> movingAverage;  // of the speed, over the last kAverageOf tests
  int bestIndex = -1;                 // the fastest test, the first of equals; -1: none
};

inline constexpr int kAverageOf = 5;

struct Growth {
  GrowthSeries chinese, english;
};

// historyLines: the record file's lines, newest first, as the history window lists them. The
// "英文" text is English and the built-in Chinese texts and the drill are Chinese; a custom text
// is what its detail says (most expected characters double-byte), or Chinese without detail.
Growth BuildGrowth(const std::vector<std::string>& historyLines,
                   const std::vector<records::TestDetail>& details);

}  // namespace learn
