#pragma once
// What the learner remembers of one character or word typed in Chinese tests: its memory state
// for the review schedule (learn/review_schedule.h) and its usual time. Kept in the detail file.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "records/test_detail.h"

namespace records {

struct ItemMemory {
  std::string item;       // GBK character or word
  double stability = 0;   // days until recall falls to 90 %
  double difficulty = 0;  // 1 (easy) to 10 (hard)
  int reviews = 0;        // days it was reviewed on
  int lapses = 0;         // reviews failed after it was first recalled
  bool learnt = false;    // recalled right at least once
  int lastDay = 0;        // day of the last review, days since 1970-01-01
  double timeMs = 0;      // moving average of recall + execution of right attempts
  friend bool operator==(const ItemMemory&, const ItemMemory&) = default;
};

using MemoryStates = std::map<std::string, ItemMemory, std::less<>>;

// Brings states forward by tests (oldest first) and returns the states it changed.
using FoldTests = std::function<std::vector<ItemMemory>(const std::vector<TestDetail>& tests,
                                                        const MemoryStates& states)>;

}  // namespace records
