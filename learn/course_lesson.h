#pragma once
// The text of a course lesson: lines as the built-in texts have them (GBK, at most
// kLessonLineBytes bytes, whole pages of seven), made from the items of a lesson plan.

#include <cstdint>
#include <string>
#include <vector>

#include "learn/course_rule.h"

namespace learn {

inline constexpr int kLessonLines = 14;  // two pages
inline constexpr std::size_t kLessonLineBytes = 52;

// Rounds of the plan's items shuffled, each round every item in play once, those below the target
// and the comebacks twice, and the focus about a quarter of the round. dueFirst (items the learner
// must see again today, in their order) opens the lesson, each once; only double-byte GBK items of
// at most kLessonLineBytes are taken. The same plan, dueFirst and seed give the same lines.
std::vector<std::string> LessonLines(const LessonPlan& plan,
                                     const std::vector<std::string>& dueFirst, std::uint32_t seed);

}  // namespace learn
