#pragma once
// The same simulated learner, three ways to practise: the built-in Chinese articles in the menu's
// order, the articles each followed by "弱字练习", and the course. Each runs until every goal
// character has reached the course's target or the keystrokes reach the cap.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bench/learner/learner.h"
#include "ime/code_table.h"
#include "learn/course_figures.h"
#include "learn/course_ladder.h"

namespace sim {

enum class Strategy { Articles, ArticlesAndDrill, Course };
inline constexpr Strategy kStrategies[] = {Strategy::Articles, Strategy::ArticlesAndDrill,
                                           Strategy::Course};
const char* StrategyName(Strategy strategy);

struct Practice {
  double testMinutes = 5;     // minutesBox's default
  double minutesPerDay = 30;  // then the night
  double pauseS = 30;         // between two tests of a day
};

struct World {
  const CodeTable* table = nullptr;
  const learn::CourseLadder* ladder = nullptr;
  std::unordered_map<std::string, Way> ways;
  std::vector<std::vector<std::string>> articles;  // GBK lines, in the menu's order
  std::vector<std::string> goal;                   // the 500 most frequent characters
  learn::CourseTarget target;
  LearnerModel model;
  Practice practice;
};

struct Outcome {
  std::vector<std::int64_t> masteredAt;  // keystrokes when each goal character first reached it
  std::int64_t keystrokes = 0;
  std::int64_t offGoalKeystrokes = 0;  // on characters outside the goal (and punctuation)
  double practisedHours = 0;
  int days = 0;
  int tests = 0;
  int retained = 0;  // goal characters recalled with a chance of 95 % or more at the end
  std::map<int, std::int64_t> keystrokesByStage;  // the course: by the lesson's ladder stage
  std::size_t goalSize = 0;
  // Where the course stood at the end: its stage, the items in play and those below the target,
  // too slow or too often wrong (an item can be both).
  int stage = -1;
  std::size_t inPlay = 0, behind = 0, tooSlow = 0, tooWrong = 0;
  double Share() const;
  // Keystrokes until share of the goal was reached; -1 when it never was.
  std::int64_t KeystrokesAt(double share) const;
};

Outcome Simulate(const World& world, Strategy strategy, std::uint64_t seed, std::int64_t cap);

}  // namespace sim
