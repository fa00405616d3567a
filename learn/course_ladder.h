#pragma once
// The course's ladder: what a Wubi learner types first, step by step. Each stage is a list of
// items (GBK characters, or two-character words in the last step), in the order they are taught.

#include <string>
#include <string_view>
#include <vector>

#include "ime/code_table.h"
#include "learn/root_chart.h"

namespace learn {

struct CourseStage {
  int step = 0;      // 1 … 5
  std::string name;  // UTF-8, as the window shows it
  std::vector<std::string> items;
};

inline constexpr std::size_t kFirstCommon = 500;  // "前 500 字", then the next 1,000
inline constexpr std::size_t kNextCommon = 1000;
inline constexpr std::size_t kLadderWords = 1000;

class CourseLadder {
 public:
  explicit CourseLadder(std::vector<CourseStage> stages);
  const std::vector<CourseStage>& Stages() const { return stages_; }
  // The stage an item is taught in; -1 when the ladder does not have it.
  int StageOf(std::string_view item) const;
  std::size_t ItemCount() const;

 private:
  std::vector<CourseStage> stages_;
};

// The five steps: the level-1 short codes (most frequent first); the key-name roots and the
// character roots, region by region (without a chart: the key-name roots the table gives); the
// level-2 short codes; the 500 most frequent characters, then the next 1,000; the two-character
// words of the table. No item comes twice: a character already taught keeps its first place.
// charsByFrequency and wordsByFrequency are GBK, one item after another, most frequent first.
CourseLadder BuildCourseLadder(const CodeTable& table, const RootChart* chart,
                               std::string_view charsByFrequency,
                               std::string_view wordsByFrequency);

}  // namespace learn
