/*
 * Plays one learner through days of tests under one of three strategies and notes the keystrokes
 * spent when each goal character first reached the target. Simulate picks the lines for a test,
 * lets Learner type them, adds the results to the running figures and rests, until the goal is
 * reached, the keystrokes are used up or no text is left. The goal figures are kept alike for the
 * three strategies, which makes them comparable; the course keeps a second set over its ladder
 * items, from which the next lesson is planned.
 */
#include "bench/learner/simulation.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "learn/course_lesson.h"
#include "learn/course_rule.h"
#include "learn/drill_text.h"

namespace sim {

namespace {

constexpr double kDayS = 24 * 3600;

// A built-in text starts where the trainer starts it: a random place, then the next line start.
std::vector<std::string> FromRandomLine(const std::vector<std::string>& lines, Random& random) {
  std::int64_t length = 0;
  for (const std::string& line : lines) length += static_cast<std::int64_t>(line.size()) + 2;
  const auto r1 = static_cast<std::int64_t>(random.Next() % 50);
  const auto r2 = static_cast<std::int64_t>(1 + random.Next() % 99);
  // With a length of 10,000, r1 = 10 and r2 = 50 give 2,000 + 101 = 2,101. The highest draws can
  // give the length itself, which lies past the last line; the modulo below still brings first
  // back into range. The lines must not be empty, as that modulo divides by their number.
  const std::int64_t at = r1 * length / 50 + r2 * length / 50 / 99;
  std::size_t first = 0;
  for (std::int64_t end = 0; first < lines.size(); ++first) {
    end += static_cast<std::int64_t>(lines[first].size()) + 2;
    if (end > at) break;
  }
  first = (first + 1) % lines.size();  // the rest of the line it lands in is skipped
  std::vector<std::string> from(lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end());
  from.insert(from.end(), lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(first));
  return from;
}

}  // namespace

const char* StrategyName(Strategy strategy) {
  switch (strategy) {
    case Strategy::Articles:
      return "articles";
    case Strategy::ArticlesAndDrill:
      return "articles + drill";
    case Strategy::Course:
      return "course";
  }
  return "";
}

double Outcome::Share() const {
  return goalSize == 0 ? 0 : static_cast<double>(masteredAt.size()) / goalSize;
}

std::int64_t Outcome::KeystrokesAt(double share) const {
  // Rounds up to whole characters: 0.6 of 4 is 2.4, so the third one's count is the answer. The
  // small subtraction keeps a product that should be whole, but lands a hair above, from asking
  // for one character more.
  const auto needed = static_cast<std::size_t>(std::ceil(share * goalSize - 1e-9));
  if (needed == 0) return 0;
  if (needed > masteredAt.size()) return -1;
  return masteredAt[needed - 1];
}

Outcome Simulate(const World& world, Strategy strategy, std::uint64_t seed, std::int64_t cap) {
  Learner learner(world.model, world.ways, seed);
  Outcome outcome;
  outcome.goalSize = world.goal.size();
  const std::set<std::string> goal(world.goal.begin(), world.goal.end());
  std::set<std::string> ladderItems;
  for (const learn::CourseStage& stage : world.ladder->Stages())
    ladderItems.insert(stage.items.begin(), stage.items.end());

  std::map<std::string, learn::ItemFigures> goalFigures, courseFigures;
  std::set<std::string> mastered;
  std::vector<std::string> unlocked;
  std::vector<records::TestDetail> history;  // what the drill reads: every test so far
  std::size_t article = 0;
  bool drillNext = false;
  double todayS = 0;
  const double limitS = world.practice.testMinutes * 60;

  while (learner.Keystrokes() < cap && mastered.size() < goal.size()) {
    std::vector<std::string> lines;
    bool wrap = true;
    int stage = -1;
    if (strategy == Strategy::Course) {
      // Unlocking comes first because the plan is made from the unlocked items, judged by the
      // figures up to the last test.
      unlocked = learn::Unlock(*world.ladder, std::move(unlocked), courseFigures, world.target);
      const learn::LessonPlan plan =
          learn::PlanLesson(*world.ladder, unlocked, courseFigures, world.target);
      lines = learn::LessonLines(plan, {}, learner.Dice().Seed());
      stage = plan.stage;
      wrap = false;  // a lesson ends at the end of its text
    } else if (drillNext) {
      // Cleared before the empty check, so that continue leads to an article instead of asking for
      // the same drill again.
      drillNext = false;
      lines =
          learn::DrillLines(learn::WeakCharacters(history), *world.table, learner.Dice().Seed());
      if (lines.empty()) continue;  // not enough data yet: the next article
    } else {
      lines = FromRandomLine(world.articles[article++ % world.articles.size()], learner.Dice());
      drillNext = strategy == Strategy::ArticlesAndDrill;
    }
    if (lines.empty()) break;  // nothing left to teach

    const std::int64_t keysBefore = learner.Keystrokes();
    const double timeBefore = learner.PractisedS();
    records::TestDetail test = learner.Type(lines, limitS, wrap, cap);
    ++outcome.tests;
    if (stage >= 0) outcome.keystrokesByStage[stage] += learner.Keystrokes() - keysBefore;
    if (strategy == Strategy::Course)
      learn::AddCourseFigures(courseFigures, test, ladderItems, world.target);
    // The figures must hold the whole test before Reached is asked below; characters that get
    // there in the same test share one keystroke count.
    learn::AddCourseFigures(goalFigures, test, goal, world.target);
    // Counted at the end of the test that got a character there, as the trainer would see it.
    for (const records::CharDetail& c : test.chars) {
      if (!goal.count(c.expected)) {
        outcome.offGoalKeystrokes += static_cast<std::int64_t>(c.keys.size());
        continue;
      }
      if (!mastered.count(c.expected) && learn::Reached(goalFigures[c.expected], world.target)) {
        mastered.insert(c.expected);
        outcome.masteredAt.push_back(learner.Keystrokes());
      }
    }
    if (strategy == Strategy::ArticlesAndDrill) history.push_back(std::move(test));

    todayS += learner.PractisedS() - timeBefore;
    // Only practice fills the day, not the pauses. After an hour of it 82,800 s remain, which
    // Learner shrinks to 2,070 s at the default factor.
    if (todayS >= world.practice.minutesPerDay * 60) {
      learner.Rest(kDayS - todayS, true);
      todayS = 0;
      ++outcome.days;
    } else {
      learner.Rest(world.practice.pauseS, false);
    }
  }
  if (strategy == Strategy::Course) {
    const learn::LessonPlan plan =
        learn::PlanLesson(*world.ladder, unlocked, courseFigures, world.target);
    outcome.stage = plan.stage;
    outcome.inPlay = plan.inPlay.size();
    outcome.behind = plan.behind.size();
    for (const std::string& item : plan.behind) {
      const learn::ItemFigures& f = courseFigures[item];
      // An item never timed counts as too slow and one without results as too wrong, so a single
      // item can be in both counts.
      if (f.timed == 0 || f.smoothedMs > world.target.MsPerChar()) ++outcome.tooSlow;
      if (f.last.empty() ||
          100.0 * f.LastRight() / static_cast<double>(f.last.size()) < world.target.rightPercent)
        ++outcome.tooWrong;
    }
  }
  std::sort(outcome.masteredAt.begin(), outcome.masteredAt.end());
  outcome.keystrokes = learner.Keystrokes();
  outcome.practisedHours = learner.PractisedS() / 3600;
  // Asked after the last rest, so it measures what is kept, not what was just typed.
  for (const std::string& ch : world.goal)
    if (learner.RecallChance(ch) >= 0.95) ++outcome.retained;
  return outcome;
}

}  // namespace sim
