#pragma once
// The course's adaptive rule: a few items of a stage are in play; the next item is added only when
// every item in play has reached the target; the weakest item in play is the focus; items of
// earlier stages that fell below the target come back. "Reached" for the items in play together:
// each fast enough and no more than kItemShareSlack points below the share right, and the share
// over all their last attempts at the target.

#include <map>
#include <string>
#include <vector>

#include "learn/course_figures.h"
#include "learn/course_ladder.h"

namespace learn {

inline constexpr std::size_t kStartItems = 5;  // in play when a stage begins
inline constexpr std::size_t kMostComebacks = 5;
inline constexpr int kItemShareSlack = 10;  // percentage points

// How close an item is to the target: the lower of its speed (target time / its time) and its
// share right (against the target share); 0 without a timed attempt. At least 1 on both counts
// and kFewestAttempts attempts: the item has reached the target.
double Confidence(const ItemFigures& figures, const CourseTarget& target);
bool Reached(const ItemFigures& figures, const CourseTarget& target);

// Adds items while every item in play has reached the target: the next item of the current
// stage, or the first kStartItems of the next stage once the current one is all unlocked. An
// empty list begins the first stage. unlocked is in the order the items were added.
std::vector<std::string> Unlock(const CourseLadder& ladder, std::vector<std::string> unlocked,
                                const std::map<std::string, ItemFigures>& figures,
                                const CourseTarget& target);

struct LessonPlan {
  int stage = 0;                       // the ladder stage of the items in play
  std::vector<std::string> inPlay;     // unlocked items of that stage, in ladder order
  std::string focus;                   // the weakest of them
  std::vector<std::string> comebacks;  // earlier stages' items below the target, weakest first
  std::vector<std::string> behind;     // items in play below the target
};

// The lesson for where the learner stands. The focus is the item in play with the lowest
// confidence (the earlier in the ladder on a tie); comebacks at most kMostComebacks.
LessonPlan PlanLesson(const CourseLadder& ladder, const std::vector<std::string>& unlocked,
                      const std::map<std::string, ItemFigures>& figures,
                      const CourseTarget& target);

// Where the learner stands on each stage, for the course window.
struct StageProgress {
  int step = 0;
  std::string name;  // UTF-8
  int items = 0, unlocked = 0, reached = 0;
};
std::vector<StageProgress> LadderProgress(const CourseLadder& ladder,
                                          const std::vector<std::string>& unlocked,
                                          const std::map<std::string, ItemFigures>& figures,
                                          const CourseTarget& target);

}  // namespace learn
