/*
 * Turns a lesson plan into lines of practice text. Round repeats items in proportion to their
 * weight, and DealLines makes the lines from that round, the due items and the seed. Both inputs
 * are filtered by Typeable first.
 */
#include "learn/course_lesson.h"

#include "learn/dealt_lines.h"
#include "platform/gbk.h"

namespace learn {

namespace {

bool Typeable(const std::string& item) {
  if (item.empty() || item.size() > kLessonLineBytes || item.size() % 2 != 0) return false;
  for (std::size_t i = 0; i < item.size(); i += 2)
    if (gbk::IsSingle(item[i]) || gbk::CharWidthAt(item, i) != 2) return false;
  return true;
}

std::vector<std::string> Round(const LessonPlan& plan) {
  std::vector<std::string> round;
  auto add = [&](const std::string& item, std::size_t times) {
    if (Typeable(item)) round.insert(round.end(), times, item);
  };
  // The focus is left out here, as its share is added last, from the size of the rest.
  for (const std::string& item : plan.inPlay) add(item, item == plan.focus ? 0 : 1);
  for (const std::string& item : plan.behind) add(item, item == plan.focus ? 0 : 1);
  for (const std::string& item : plan.comebacks) add(item, 2);
  // The focus a quarter of the round: a third of the others.
  add(plan.focus, std::max<std::size_t>(2, (round.size() + 2) / 3));
  return round;
}

}  // namespace

std::vector<std::string> LessonLines(const LessonPlan& plan,
                                     const std::vector<std::string>& dueFirst, std::uint32_t seed) {
  std::vector<std::string> first;
  for (const std::string& item : dueFirst)
    if (Typeable(item)) first.push_back(item);
  return DealLines(first, Round(plan), kLessonLines, kLessonLineBytes, seed);
}

}  // namespace learn
