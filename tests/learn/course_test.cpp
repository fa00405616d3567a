// The course: its ladder from the shipped table, the item figures, the unlock rule, the focus and
// the lesson text.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "learn/course_frequency.h"
#include "learn/course_lesson.h"
#include "learn/course_rule.h"
#include "learn/root_chart.h"
#include "tests/learn/shipped_table.h"

namespace {

using learn::CourseLadder;
using learn::CourseTarget;
using learn::ItemFigures;

std::vector<std::string> Chars(std::string_view utf8) {
  const std::string gbk = G(utf8);
  std::vector<std::string> items;
  for (std::size_t i = 0; i + 1 < gbk.size(); i += 2) items.push_back(gbk.substr(i, 2));
  return items;
}

std::string Utf8(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += gbk::ToUtf8(item) + " ";
  return text;
}

class CourseLadderTest : public ShippedTableTest {
 protected:
  static void SetUpTestSuite() {
    ShippedTableTest::SetUpTestSuite();
    chart_ = learn::ParseRootChart(files::ReadWhole(MOSUO_CHART_PATH).value_or("")).chart;
  }
  CourseLadder Ladder() const {
    return learn::BuildCourseLadder(table_, chart_ ? &*chart_ : nullptr,
                                    learn::CourseCharsByFrequency(),
                                    learn::CourseWordsByFrequency());
  }
  static inline std::optional<learn::RootChart> chart_;
};

TEST_F(CourseLadderTest, StepsInTheirOrderAndNoItemTwice) {
  ASSERT_TRUE(chart_);
  const CourseLadder ladder = Ladder();
  const auto& stages = ladder.Stages();
  ASSERT_EQ(stages.size(), 6u);
  const int steps[] = {1, 2, 3, 4, 4, 5};
  for (std::size_t s = 0; s < stages.size(); ++s) EXPECT_EQ(stages[s].step, steps[s]) << s;

  const auto levelOne = Chars("一地在要工上是中国同和的有人我主产不为这民了发以经");
  EXPECT_EQ(std::set<std::string>(stages[0].items.begin(), stages[0].items.end()),
            std::set<std::string>(levelOne.begin(), levelOne.end()))
      << Utf8(stages[0].items);
  // Most frequent first, by the source's weights.
  const std::string_view frequent = learn::CourseCharsByFrequency();
  auto rank = [&](const std::string& ch) {
    for (std::size_t i = 0; i + 1 < frequent.size(); i += 2)
      if (frequent.substr(i, 2) == ch) return i;
    return frequent.size();
  };
  for (std::size_t i = 1; i < stages[0].items.size(); ++i)
    EXPECT_LT(rank(stages[0].items[i - 1]), rank(stages[0].items[i])) << Utf8(stages[0].items);

  std::set<std::string> seen;
  for (const auto& stage : stages)
    for (const std::string& item : stage.items)
      EXPECT_TRUE(seen.insert(item).second) << gbk::ToUtf8(item) << " twice";

  // Key-name roots and character roots; 工 and 了 were taught as level-1 codes already.
  const auto& roots = stages[1].items;
  for (const char* root : {"王", "五", "土", "雨", "纟", "弓"})
    EXPECT_NE(std::find(roots.begin(), roots.end(), G(root)), roots.end()) << root;
  for (const char* taken : {"工", "了"})
    EXPECT_EQ(std::find(roots.begin(), roots.end(), G(taken)), roots.end()) << taken;
  EXPECT_EQ(roots.front(), G("王")) << "region by region, from G";

  for (const auto& stage : stages)
    for (const std::string& item : stage.items)
      ASSERT_EQ(item.size(), stage.step == 5 ? 4u : 2u) << gbk::ToUtf8(item);
  EXPECT_GT(stages[2].items.size(), 500u) << "level-2 short codes";
  EXPECT_EQ(stages[5].items.size(), learn::kLadderWords);
  EXPECT_EQ(stages[5].items.front(), learn::CourseWordsByFrequency().substr(0, 4));
}

// The 1,500 most frequent characters are all taught by the end of step 4.
TEST_F(CourseLadderTest, TheMostFrequentCharactersAreAllTaught) {
  const CourseLadder ladder = Ladder();
  const std::string_view frequent = learn::CourseCharsByFrequency();
  ASSERT_GE(frequent.size(), 2 * 1500u);
  for (std::size_t i = 0; i < 1500; ++i) {
    const int stage = ladder.StageOf(frequent.substr(2 * i, 2));
    ASSERT_GE(stage, 0) << i;
    EXPECT_LE(stage, i < 500 ? 3 : 4) << gbk::ToUtf8(frequent.substr(2 * i, 2)) << " rank " << i;
  }
}

// Characters typed alone: expected, right, recall + execution in ms.
records::CharDetail Typed(const std::string& ch, bool right, std::int64_t ms) {
  records::CharDetail c;
  c.expected = ch;
  c.typed = right ? ch : G("的");
  c.right = right;
  c.keys = "ab ";
  c.recallMs = ms / 2;
  c.executionMs = ms - ms / 2;
  return c;
}

TEST(CourseFiguresTest, TimesAndShareRightPerItem) {
  const CourseTarget target;  // 1000 ms a character
  records::TestDetail test;
  const std::string a = G("工"), b = G("了");
  test.chars = {Typed(a, true, 800), Typed(a, true, 1800), Typed(a, false, 500),
                Typed(a, true, 60000), Typed(b, true, 700)};
  // 我们 committed as one word, then typed as two characters (counted, not timed).
  records::CharDetail wo = Typed(G("我"), true, 1200), men = Typed(G("们"), true, 0);
  wo.wordChars = 2;
  men.keys.clear();
  men.wordChars = 0;
  test.chars.insert(test.chars.end(),
                    {wo, men, Typed(G("我"), true, 300), Typed(G("们"), false, 300)});
  records::TestDetail english = test;
  english.chinese = false;
  const auto figures = learn::CourseFigures({test, english}, {a, b, G("我们")}, target);
  struct Case {
    std::string item;
    int attempts, timed, right;
    double smoothedMs;
  } cases[] = {
      // 800, then 10 % of the way to 1800; the wrong one untimed; 60 s clipped at 4000.
      {a, 4, 3, 3, 900 + 0.1 * (4000 - 900)},
      {b, 1, 1, 1, 700},
      {G("我们"), 2, 1, 1, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(gbk::ToUtf8(c.item));
    ASSERT_TRUE(figures.count(c.item));
    const ItemFigures& f = figures.at(c.item);
    EXPECT_EQ(f.attempts, c.attempts);
    EXPECT_EQ(f.timed, c.timed);
    EXPECT_EQ(f.LastRight(), c.right);
    EXPECT_DOUBLE_EQ(f.smoothedMs, c.smoothedMs);
  }
}

// Figures of n attempts, all timed at ms, the last `wrong` of them wrong.
ItemFigures Figures(int n, double ms, int wrong = 0) {
  ItemFigures f;
  f.attempts = n;
  f.timed = n - wrong;
  f.smoothedMs = ms;
  for (int i = 0; i < std::min<int>(n, learn::kLastAttempts); ++i)
    f.last.push_back(i < std::min<int>(n, learn::kLastAttempts) - wrong);
  return f;
}

TEST(CourseRuleTest, ConfidenceAgainstTheTarget) {
  const CourseTarget target;
  const CourseTarget fast{120, 90};
  struct Case {
    ItemFigures figures;
    CourseTarget target;
    double confidence;
    bool reached;
  } cases[] = {
      {Figures(10, 500), target, 1 / 0.95, true},  // twice the speed: the share right caps it
      {Figures(10, 2000), target, 0.5, false},     // half the speed
      {Figures(10, 1000), target, 1.0, true},      // just the target
      {Figures(4, 500), target, 1 / 0.95, false},  // too few attempts yet
      {Figures(20, 500, 1), target, 1.0, true},    // 19 of 20 right: 95 %
      {Figures(20, 500, 2), target, 0.9 / 0.95, false},
      {Figures(10, 500, 1), fast, 1.0, true},    // 90 % is enough against 90
      {Figures(10, 1000, 0), fast, 0.5, false},  // 60 a minute against 120
      {ItemFigures{}, target, 0.0, false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_NEAR(learn::Confidence(c.figures, c.target), c.confidence, 1e-9) << "case " << i;
    EXPECT_EQ(learn::Reached(c.figures, c.target), c.reached) << "case " << i;
  }
}

// Two small stages: a b c d e f g, then h i j k l m.
CourseLadder SmallLadder() {
  return CourseLadder({{1, "one", {"a", "b", "c", "d", "e", "f", "g"}},
                       {2, "two", {"h", "i", "j", "k", "l", "m"}}});
}

std::map<std::string, ItemFigures> AllReached(std::string_view items) {
  std::map<std::string, ItemFigures> figures;
  for (char c : items) figures[std::string(1, c)] = Figures(10, 500);
  return figures;
}

// All of items reached, with one item right only so many of its last 20.
std::map<std::string, ItemFigures> OneItemWrong(std::string_view items, const std::string& item,
                                                int wrong) {
  std::map<std::string, ItemFigures> figures;
  for (char c : items) figures[std::string(1, c)] = Figures(20, 500);
  figures[item] = Figures(20, 500, wrong);
  return figures;
}

std::map<std::string, ItemFigures> EachWrong(std::string_view items, int wrong) {
  std::map<std::string, ItemFigures> figures;
  for (char c : items) figures[std::string(1, c)] = Figures(20, 500, wrong);
  return figures;
}

std::string Joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += item;
  return text;
}

TEST(CourseRuleTest, TheNextItemOnlyWhenEveryItemInPlayReachedTheTarget) {
  struct Case {
    const char* unlocked;
    std::map<std::string, ItemFigures> figures;
    const char* after;
  } cases[] = {
      {"", {}, "abcde"},                                     // the first stage begins
      {"abcde", AllReached("abcd"), "abcde"},                // e has not reached it
      {"abcde", AllReached("abcde"), "abcdef"},              // one more
      {"abcde", AllReached("abcdef"), "abcdefg"},            // f was known already
      {"abcdefg", AllReached("abcdefg"), "abcdefghijkl"},    // the next stage begins
      {"abcdefghijkl", AllReached("hijk"), "abcdefghijkl"},  // earlier stages do not hold it
      {"abcdefghijklm", AllReached("abcdefghijklm"), "abcdefghijklm"},  // the ladder's end
      // Right is counted over the items in play together, no item far below the share.
      {"abcde", OneItemWrong("abcde", "c", 2), "abcdef"},  // 90 % on c, 98 % in all
      {"abcde", OneItemWrong("abcde", "c", 4), "abcde"},   // 80 % on c holds it
      {"abcde", EachWrong("abcde", 2), "abcde"},           // 90 % in all holds it
      {"abcde", EachWrong("abcde", 1), "abcdef"},          // 95 % in all
  };
  const CourseTarget target;
  for (const Case& c : cases) {
    std::vector<std::string> unlocked;
    for (const char* p = c.unlocked; *p; ++p) unlocked.emplace_back(1, *p);
    EXPECT_EQ(Joined(learn::Unlock(SmallLadder(), unlocked, c.figures, target)), c.after)
        << "from " << c.unlocked;
  }
}

TEST(CourseRuleTest, TheWeakestItemInPlayIsTheFocusAndFallenItemsComeBack) {
  const CourseTarget target;
  std::map<std::string, ItemFigures> reached = AllReached("abcdefghij");
  struct Case {
    const char* unlocked;
    std::map<std::string, ItemFigures> changes;
    const char* focus;
    const char* inPlay;
    const char* comebacks;
  } cases[] = {
      {"abcde", {}, "a", "abcde", ""},                          // all alike: the first
      {"abcde", {{"c", Figures(10, 1500)}}, "c", "abcde", ""},  // c is slow
      {"abcde", {{"c", Figures(10, 1500)}, {"d", Figures(20, 500, 8)}}, "d", "abcde", ""},
      {"abcdef", {{"f", {}}}, "f", "abcdef", ""},  // just added: no figures yet
      {"abcdefghij",
       {{"b", Figures(10, 3000)}, {"e", Figures(10, 1200)}, {"i", Figures(10, 1100)}},
       "i",
       "hij",
       "be"},  // of the earlier stage, b and e fell behind: the weaker first
  };
  for (const Case& c : cases) {
    std::vector<std::string> unlocked;
    for (const char* p = c.unlocked; *p; ++p) unlocked.emplace_back(1, *p);
    auto figures = reached;
    for (const auto& [item, f] : c.changes) figures[item] = f;
    const learn::LessonPlan plan = learn::PlanLesson(SmallLadder(), unlocked, figures, target);
    EXPECT_EQ(plan.focus, c.focus) << c.unlocked;
    EXPECT_EQ(Joined(plan.inPlay), c.inPlay) << c.unlocked;
    EXPECT_EQ(Joined(plan.comebacks), c.comebacks) << c.unlocked;
  }
}

std::map<std::string, int> Counts(const std::vector<std::string>& lines) {
  std::map<std::string, int> counts;
  for (const std::string& line : lines)
    for (std::size_t i = 0; i + 1 < line.size(); i += 2) ++counts[line.substr(i, 2)];
  return counts;
}

TEST(CourseLessonTest, LinesAsTheBuiltInTextsHaveThemAndTheSameForASeed) {
  learn::LessonPlan plan;
  plan.inPlay = Chars("的一是在不");
  plan.focus = G("在");
  plan.behind = {G("在")};
  const auto lines = learn::LessonLines(plan, {}, 7);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(learn::kLessonLines));
  EXPECT_EQ(lines.size() % 7, 0u) << "whole pages";
  for (const std::string& line : lines) {
    EXPECT_EQ(line.size(), learn::kLessonLineBytes);
  }
  EXPECT_EQ(learn::LessonLines(plan, {}, 7), lines);
  EXPECT_NE(learn::LessonLines(plan, {}, 8), lines);

  const auto counts = Counts(lines);
  EXPECT_EQ(counts.size(), 5u);
  for (const auto& [ch, n] : counts) {
    if (ch == plan.focus) continue;
    EXPECT_GT(counts.at(plan.focus), 3 * n / 2) << gbk::ToUtf8(ch);
  }
}

TEST(CourseLessonTest, DueItemsComeFirstInTheirOrder) {
  learn::LessonPlan plan;
  plan.inPlay = Chars("的一是在不");
  plan.focus = G("的");
  const std::vector<std::string> due = {G("我们"), G("经"), "x", G("民")};  // "x" is no item
  const auto lines = learn::LessonLines(plan, due, 1);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].substr(0, 8), G("我们经民"));
}

TEST(CourseLessonTest, NothingToPlayGivesNoLines) {
  EXPECT_TRUE(learn::LessonLines({}, {G("我")}, 1).empty());
}

TEST_F(CourseLadderTest, TheFirstLessonHoldsOnlyLevelOneCharacters) {
  const CourseLadder ladder = Ladder();
  const CourseTarget target;
  const auto unlocked = learn::Unlock(ladder, {}, {}, target);
  const auto plan = learn::PlanLesson(ladder, unlocked, {}, target);
  const auto levelOne = Chars("一地在要工上是中国同和的有人我主产不为这民了发以经");
  for (std::uint32_t seed : {1u, 2u, 99u}) {
    const auto counts = Counts(learn::LessonLines(plan, {}, seed));
    EXPECT_EQ(counts.size(), learn::kStartItems);
    for (const auto& [ch, n] : counts)
      EXPECT_NE(std::find(levelOne.begin(), levelOne.end(), ch), levelOne.end()) << gbk::ToUtf8(ch);
  }
}

}  // namespace
