/*
 * Decides what the learner practises next. Confidence and Reached judge one item, while AllReached
 * judges the items in play as a group; Unlock adds items by the group test, and PlanLesson picks
 * focus and comebacks by the single one. The two can disagree: an item may be listed as behind
 * although Unlock lets the stage grow. The current stage is not stored but derived from the end of
 * the unlocked list, so that list's order must be kept.
 */
#include "learn/course_rule.h"

#include <algorithm>
#include <set>

namespace learn {

namespace {

// Stands in for items without an entry, so FiguresOf can return a reference without adding to the
// map.
const ItemFigures kNone;

const ItemFigures& FiguresOf(const std::map<std::string, ItemFigures>& figures,
                             const std::string& item) {
  auto found = figures.find(item);
  return found == figures.end() ? kNone : found->second;
}

// The stage of the item unlocked last: the one being learnt.
int CurrentStage(const CourseLadder& ladder, const std::vector<std::string>& unlocked) {
  // Items the ladder does not have are passed over, so one of them at the end does not lose the
  // learner's place.
  for (auto it = unlocked.rbegin(); it != unlocked.rend(); ++it)
    if (const int stage = ladder.StageOf(*it); stage >= 0) return stage;
  return -1;
}

std::vector<std::string> InPlay(const CourseLadder& ladder, int stage,
                                const std::set<std::string>& unlocked) {
  std::vector<std::string> items;
  if (stage < 0) return items;
  // Walks the stage rather than the unlocked set, which gives ladder order; PlanLesson's tie-break
  // depends on it.
  for (const std::string& item : ladder.Stages()[static_cast<std::size_t>(stage)].items)
    if (unlocked.count(item)) items.push_back(item);
  return items;
}

// Whether the items in play are ready for one more: each fast enough with enough attempts, and
// right at the target share taken together, with no single item far below it. Every item at the
// share at the same moment is almost never true of thirty items with a slip now and then: a
// stage would never grow.
bool AllReached(const std::vector<std::string>& items,
                const std::map<std::string, ItemFigures>& figures, const CourseTarget& target) {
  std::size_t right = 0, attempts = 0;
  for (const std::string& item : items) {
    const ItemFigures& f = FiguresOf(figures, item);
    if (f.attempts < kFewestAttempts || f.timed == 0 || f.smoothedMs <= 0 || f.last.empty())
      return false;
    if (target.MsPerChar() / f.smoothedMs < 1.0) return false;
    const auto itemRight = static_cast<std::size_t>(f.LastRight());
    // With a target of 95 the floor for one item is 85 percent: 17 right of 20 pass, 16 do not.
    if (100.0 * static_cast<double>(itemRight) <
        (target.rightPercent - kItemShareSlack) * static_cast<double>(f.last.size()))
      return false;
    right += itemRight;
    attempts += f.last.size();
  }
  // Pooled over all items: two items with 20 attempts each need 38 right of 40 at a target of 95.
  return 100.0 * static_cast<double>(right) >=
         static_cast<double>(target.rightPercent) * static_cast<double>(attempts);
}

}  // namespace

double Confidence(const ItemFigures& f, const CourseTarget& target) {
  if (f.timed == 0 || f.smoothedMs <= 0 || f.last.empty()) return 0;
  // With a target of 1000 ms, an average of 1250 gives a speed of 0.8; 19 right of 20 against 95
  // percent gives 1.0, so the confidence is 0.8.
  const double speed = target.MsPerChar() / f.smoothedMs;
  const double right =
      100.0 * f.LastRight() / static_cast<double>(f.last.size()) / std::max(1, target.rightPercent);
  return std::min(speed, right);
}

bool Reached(const ItemFigures& f, const CourseTarget& target) {
  return f.attempts >= kFewestAttempts && Confidence(f, target) >= 1.0;
}

std::vector<std::string> Unlock(const CourseLadder& ladder, std::vector<std::string> unlocked,
                                const std::map<std::string, ItemFigures>& figures,
                                const CourseTarget& target) {
  std::set<std::string> have(unlocked.begin(), unlocked.end());
  const auto& stages = ladder.Stages();
  int stage = CurrentStage(ladder, unlocked);
  // Ends because each pass adds an item or moves on a stage. Usually one addition is enough: a new
  // item without figures fails AllReached on the next pass. Items that already have good figures
  // let it run on.
  while (true) {
    const std::vector<std::string> inPlay = InPlay(ladder, stage, have);
    if (!inPlay.empty() && !AllReached(inPlay, figures, target)) break;
    // The next item of this stage, or the start of the next stage.
    std::vector<std::string> added;
    if (stage >= 0)
      for (const std::string& item : stages[static_cast<std::size_t>(stage)].items)
        if (!have.count(item)) {
          added.push_back(item);
          break;
        }
    if (added.empty()) {
      // Also covers the start, where stage is -1 and the next stage is the first.
      if (static_cast<std::size_t>(stage + 1) >= stages.size()) break;
      ++stage;
      for (const std::string& item : stages[static_cast<std::size_t>(stage)].items)
        if (added.size() < kStartItems && !have.count(item)) added.push_back(item);
      if (added.empty()) continue;  // learnt before, elsewhere in the ladder
    }
    for (std::string& item : added) {
      // Copied into the set before the move below empties it.
      have.insert(item);
      unlocked.push_back(std::move(item));
    }
  }
  return unlocked;
}

LessonPlan PlanLesson(const CourseLadder& ladder, const std::vector<std::string>& unlocked,
                      const std::map<std::string, ItemFigures>& figures,
                      const CourseTarget& target) {
  LessonPlan plan;
  // With nothing unlocked, stage 0 is used and the plan has no items in play and no focus.
  plan.stage = std::max(0, CurrentStage(ladder, unlocked));
  const std::set<std::string> have(unlocked.begin(), unlocked.end());
  plan.inPlay = InPlay(ladder, plan.stage, have);
  double lowest = 0;
  for (const std::string& item : plan.inPlay) {
    const ItemFigures& f = FiguresOf(figures, item);
    // Keeps every item that has not reached the target below every one that has: a fast item with
    // only 3 attempts may have a confidence of 1.4 but counts as 0.999, so it is chosen as focus
    // before a reached item.
    const double confidence = Reached(f, target) ? std::max(1.0, Confidence(f, target))
                                                 : std::min(Confidence(f, target), 0.999);
    if (plan.focus.empty() || confidence < lowest) {
      plan.focus = item;
      lowest = confidence;
    }
    if (!Reached(f, target)) plan.behind.push_back(item);
  }
  std::vector<std::pair<double, std::string>> fallen;
  for (const std::string& item : unlocked) {
    const int stage = ladder.StageOf(item);
    if (stage < 0 || stage >= plan.stage) continue;
    const ItemFigures& f = FiguresOf(figures, item);
    if (!Reached(f, target)) fallen.emplace_back(Confidence(f, target), item);
  }
  // Sorted before the cap, so the weakest are the ones kept; equal ones stay in the order they
  // were unlocked.
  std::stable_sort(fallen.begin(), fallen.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < fallen.size() && i < kMostComebacks; ++i)
    plan.comebacks.push_back(fallen[i].second);
  return plan;
}

std::vector<StageProgress> LadderProgress(const CourseLadder& ladder,
                                          const std::vector<std::string>& unlocked,
                                          const std::map<std::string, ItemFigures>& figures,
                                          const CourseTarget& target) {
  const std::set<std::string> have(unlocked.begin(), unlocked.end());
  std::vector<StageProgress> progress;
  for (const CourseStage& stage : ladder.Stages()) {
    StageProgress& p = progress.emplace_back();
    p.step = stage.step;
    p.name = stage.name;
    p.items = static_cast<int>(stage.items.size());
    for (const std::string& item : stage.items) {
      // An item not yet unlocked counts as neither unlocked nor reached, however good its figures
      // are.
      if (!have.count(item)) continue;
      ++p.unlocked;
      if (Reached(FiguresOf(figures, item), target)) ++p.reached;
    }
  }
  return progress;
}

}  // namespace learn
