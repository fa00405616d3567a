// The review schedule: grades, the FSRS memory of an item, the fold of each test's detail into
// the items' states (same-day attempts, words, leeches), what is due, and the drill and code cards
// that take it first.

#include <gtest/gtest.h>

#include <filesystem>

#include "learn/code_card.h"
#include "learn/drill_text.h"
#include "learn/review_items.h"
#include "learn/review_schedule.h"
#include "records/detail_store.h"
#include "records/record_line.h"
#include "tests/learn/shipped_table.h"
#include "tests/support/temp_dir.h"

namespace {

using learn::Grade;
using records::ItemMemory;

constexpr int kDay = 20000;  // some day since 1970

TEST(ReviewScheduleTest, GradesComeFromRightOrWrongAndTheRecallAgainstTheMedian) {
  struct Case {
    bool right;
    double recallMs, medianMs;
    Grade grade;
  } cases[] = {
      {false, 100, 800, Grade::Again}, {false, 5000, 800, Grade::Again},
      {true, 1601, 800, Grade::Hard},  {true, 1600, 800, Grade::Good},
      {true, 401, 800, Grade::Good},   {true, 400, 800, Grade::Easy},
      {true, 9000, 0, Grade::Good},  // no median: right is Good
  };
  for (const Case& c : cases)
    EXPECT_EQ(learn::GradeOf(c.right, c.recallMs, c.medianMs), c.grade)
        << c.right << " " << c.recallMs << " against " << c.medianMs;
}

// A new item's first review sets the published initial stability of its grade.
TEST(ReviewScheduleTest, TheFirstReviewSetsTheInitialStabilityOfItsGrade) {
  struct Case {
    Grade grade;
    double stability;
    int interval;
    bool learnt;
  } cases[] = {{Grade::Again, 0.4872, 1, false},
               {Grade::Hard, 1.4003, 1, true},
               {Grade::Good, 3.7145, 4, true},
               {Grade::Easy, 13.8206, 14, true}};
  for (const Case& c : cases) {
    const ItemMemory m = learn::Review({.item = "x"}, c.grade, kDay);
    EXPECT_DOUBLE_EQ(m.stability, c.stability) << static_cast<int>(c.grade);
    EXPECT_EQ(learn::IntervalDays(m), c.interval) << static_cast<int>(c.grade);
    EXPECT_EQ(m.learnt, c.learnt);
    EXPECT_EQ(m.reviews, 1);
    EXPECT_EQ(m.lapses, 0);
    EXPECT_TRUE(learn::IsDue(m, kDay + c.interval));
    EXPECT_FALSE(learn::IsDue(m, kDay + c.interval - 1));
  }
}

// The forgetting curve: 90 % recall after stability days, less later, all of it on the day.
TEST(ReviewScheduleTest, RecallIsNinetyPercentAfterStabilityDays) {
  const ItemMemory m{.item = "x", .stability = 10, .difficulty = 5, .reviews = 3, .lastDay = kDay};
  EXPECT_DOUBLE_EQ(learn::Retrievability(m, kDay), 1.0);
  EXPECT_NEAR(learn::Retrievability(m, kDay + 10), 0.9, 1e-12);
  EXPECT_LT(learn::Retrievability(m, kDay + 30), learn::Retrievability(m, kDay + 20));
}

// Each review on time: successes lengthen the interval, a failure shortens it and counts as a
// lapse once the item was learnt; successes after it lengthen it again.
TEST(ReviewScheduleTest, SuccessesLengthenTheIntervalAndAFailureShortensIt) {
  struct Step {
    Grade grade;
    int longer;  // 1: the interval grows, -1: it shrinks
    int lapses;
  } steps[] = {{Grade::Good, 1, 0},  {Grade::Good, 1, 0},   {Grade::Hard, 1, 0},
               {Grade::Easy, 1, 0},  {Grade::Again, -1, 1}, {Grade::Good, 1, 1},
               {Grade::Again, -1, 2}};
  ItemMemory m = learn::Review({.item = "x"}, Grade::Good, kDay);
  int day = kDay;
  for (const Step& s : steps) {
    const int before = learn::IntervalDays(m);
    const double stabilityBefore = m.stability;
    day += before;
    m = learn::Review(m, s.grade, day);
    if (s.longer > 0) {
      EXPECT_GT(learn::IntervalDays(m), before) << "after " << static_cast<int>(s.grade);
    } else {
      EXPECT_LT(learn::IntervalDays(m), before) << "after a failure";
      EXPECT_LT(m.stability, stabilityBefore);
    }
    EXPECT_EQ(m.lapses, s.lapses);
    EXPECT_EQ(m.lastDay, day);
  }
}

// Record lines of Chinese tests on given days of December 2026.
std::string Line(int day, int minute = 0) {
  const std::string line = records::FormatRecordLine({2026, 12, day, 20, minute, 0}, G("中文一"),
                                                     G("5分00秒"), "40", "200", "95");
  return line.substr(0, line.size() - 2);
}

records::CharDetail Char(const char* expected, bool right, std::int64_t recallMs = 500) {
  records::CharDetail c = Committed(expected, "ab ", "ab", right ? expected : "的");
  c.recallMs = recallMs;
  c.executionMs = 100;
  return c;
}

// Five quick characters so that the test has a median recall time (500 ms), then chars.
records::TestDetail Typed(const std::string& line, std::vector<records::CharDetail> chars) {
  records::TestDetail test;
  test.recordLine = line;
  for (const char* c : {"人", "口", "日", "月", "水"}) test.chars.push_back(Char(c, true));
  test.chars.insert(test.chars.end(), chars.begin(), chars.end());
  return test;
}

records::MemoryStates Fold(const std::vector<records::TestDetail>& tests,
                           records::MemoryStates states = {}) {
  for (ItemMemory& m : learn::FoldTests(tests, states)) states[m.item] = m;
  return states;
}

// The first attempt of a day is the review; the later ones that day, in the same test or another,
// only feed the item's usual time.
TEST(ReviewFoldTest, OnlyTheFirstAttemptOfADayIsAReview) {
  const auto states = Fold({
      Typed(Line(1), {Char("又", true, 500), Char("又", false)}),
      Typed(Line(1, 30), {Char("又", false), Char("又", true, 900)}),
  });
  const ItemMemory& m = states.at(G("又"));
  EXPECT_EQ(m.reviews, 1);
  EXPECT_DOUBLE_EQ(m.stability, 3.7145);  // Good, as its first attempt was
  EXPECT_TRUE(m.learnt);
  EXPECT_EQ(m.lapses, 0);
  EXPECT_EQ(m.lastDay, learn::DayNumber({2026, 12, 1}));
  EXPECT_DOUBLE_EQ(m.timeMs, 0.9 * 600 + 0.1 * 1000);  // both right attempts, wrong ones not
  // The next day's first attempt is a review again: a failure, a lapse.
  const ItemMemory next =
      Fold({Typed(Line(2), {Char("又", false), Char("又", true)})}, states).at(G("又"));
  EXPECT_EQ(next.reviews, 2);
  EXPECT_EQ(next.lapses, 1);
  EXPECT_LT(next.stability, m.stability);
}

// The grade takes the test's own median recall: a slow recall is Hard, a quick one Easy.
TEST(ReviewFoldTest, TheGradeHoldsTheRecallAgainstTheTestsMedian) {
  const auto states = Fold({Typed(Line(3), {Char("工", true, 1200), Char("又", true, 200)})});
  EXPECT_DOUBLE_EQ(states.at(G("工")).stability, 1.4003);   // Hard
  EXPECT_DOUBLE_EQ(states.at(G("又")).stability, 13.8206);  // Easy
  EXPECT_DOUBLE_EQ(states.at(G("人")).stability, 3.7145);   // Good
}

// A word committed at once is one item, right when all of it is; punctuation is no item; English
// tests and lines that are no record line are left out.
TEST(ReviewFoldTest, WordsAreItemsAndPunctuationIsNot) {
  records::CharDetail first = Char("工", true), second = Char("人", false);
  first.wordChars = 2;
  second.wordChars = 0;
  second.keys.clear();
  records::TestDetail test = Typed(Line(4), {first, second, Char("，", true)});
  const std::vector<learn::Attempt> attempts = learn::Attempts(test);
  ASSERT_EQ(attempts.size(), 6u);
  EXPECT_EQ(attempts[5].item, G("工人"));
  EXPECT_FALSE(attempts[5].right);
  EXPECT_TRUE(attempts[5].timed);

  records::TestDetail english = Typed(Line(4), {Char("又", true)});
  english.chinese = false;
  records::TestDetail unknownDay = Typed("not a record line", {Char("又", true)});
  const auto states = Fold({test, english, unknownDay});
  EXPECT_EQ(states.count(G("工人")), 1u);
  EXPECT_EQ(states.count(G("工")), 0u);
  EXPECT_EQ(states.count(G("，")), 0u);
  EXPECT_EQ(states.count(G("又")), 0u);
}

// Failed eight times after it was first recalled: a leech. Failures before that are no lapses.
TEST(ReviewFoldTest, EightFailuresAfterItWasLearntMakeALeech) {
  struct Case {
    int failuresFirst, rightOnce, failuresAfter;
    bool leech;
  } cases[] = {
      {0, 1, 8, true}, {0, 1, 7, false}, {9, 1, 7, false}, {9, 0, 0, false}, {2, 1, 8, true}};
  for (const Case& c : cases) {
    std::vector<records::TestDetail> tests;
    int day = 1;
    for (int i = 0; i < c.failuresFirst; ++i)
      tests.push_back(Typed(Line(day++), {Char("又", false)}));
    if (c.rightOnce) tests.push_back(Typed(Line(day++), {Char("又", true)}));
    for (int i = 0; i < c.failuresAfter; ++i)
      tests.push_back(Typed(Line(day++), {Char("又", false)}));
    const ItemMemory m = Fold(tests).at(G("又"));
    EXPECT_EQ(learn::IsLeech(m), c.leech)
        << c.failuresFirst << " " << c.rightOnce << " " << c.failuresAfter << ": " << m.lapses;
  }
}

// Due items first, least likely recalled first; then leeches not due yet; the rest not at all.
TEST(ReviewDueTest, DueItemsComeFirstThenLeeches) {
  auto item = [](const char* name, double stability, int lastDay, int lapses = 0) {
    return ItemMemory{.item = name,
                      .stability = stability,
                      .difficulty = 5,
                      .reviews = 2,
                      .lapses = lapses,
                      .learnt = true,
                      .lastDay = lastDay};
  };
  records::MemoryStates states;
  for (const ItemMemory& m :
       {item("soon", 10, kDay - 10), item("late", 2, kDay - 10), item("fresh", 30, kDay - 1),
        item("leech", 30, kDay - 2, 8), item("due leech", 3, kDay - 4, 9), item("new", 0, 0)})
    states[m.item] = m;
  states["new"].reviews = 0;
  const auto due = learn::DueFirst(states, kDay);
  std::vector<std::string> order;
  for (const learn::DueItem& d : due) order.push_back(d.item);
  EXPECT_EQ(order, (std::vector<std::string>{"late", "due leech", "soon", "leech"}));
  EXPECT_TRUE(due[1].due && due[1].leech);
  EXPECT_EQ(due[1].lapses, 9);
  EXPECT_FALSE(due[3].due);
  EXPECT_TRUE(due[3].leech);
}

// A file written before memory states were kept: what is due is read from its tests at once, and
// the first save folds them into the file with the new test, to the same states.
TEST(ReviewDueTest, AnOlderFilesTestsCountBeforeAndAfterItsFirstSave) {
  TempDir dir;
  std::filesystem::create_directories(dir.Path() + "/jl");
  const std::string path = records::DetailFilePath(dir.Path(), "amy");
  const records::TestDetail a = Typed(Line(1), {Char("又", false), Char("工", true)});
  const records::TestDetail b = Typed(Line(2), {Char("又", true)});
  const records::TestDetail c = Typed(Line(9), {Char("工", true)});
  ASSERT_TRUE(records::SaveTestDetail(path, a, {a.recordLine}));  // no fold: an older program
  ASSERT_TRUE(records::SaveTestDetail(path, b, {a.recordLine, b.recordLine}));
  const std::vector<std::string> lines = {b.recordLine, a.recordLine};
  const int day = learn::DayNumber({2026, 12, 9});
  std::vector<std::string> dueBefore;
  for (const learn::DueItem& d : learn::DueItems(path, lines, day)) dueBefore.push_back(d.item);
  // 又, failed on the 1st and only then right, is more likely forgotten than 工, right on the 1st.
  const auto you = std::find(dueBefore.begin(), dueBefore.end(), G("又"));
  const auto gong = std::find(dueBefore.begin(), dueBefore.end(), G("工"));
  ASSERT_NE(gong, dueBefore.end());
  EXPECT_LT(you, gong);

  ASSERT_TRUE(records::SaveTestDetail(path, c, {a.recordLine, b.recordLine, c.recordLine},
                                      learn::FoldTests));
  const records::StoredMemories stored = records::LoadMemories(path);
  EXPECT_TRUE(stored.replayed);
  EXPECT_EQ(stored.states, Fold({a, b, c}));
  EXPECT_EQ(stored.states.at(G("工")).reviews, 2);
}

TEST(ReviewDrillTest, DueItemsOpenTheDrillInTheirOrder) {
  const CodeTable table;
  const std::vector<std::string> due = {G("工人"), G("又")};
  const auto lines = learn::DrillLines({G("欢"), G("又"), G("口")}, table, 7, due);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(learn::kDrillLines));
  EXPECT_EQ(lines[0].substr(0, 6), G("工人又"));
  std::string all;
  for (const std::string& line : lines) all += line;
  for (const char* item : {"欢", "口", "工人"}) EXPECT_NE(all.find(G(item)), std::string::npos);
}

class LeechCardTest : public ShippedTableTest {};

// Every leech gets its card, first and in its order, a word with the word's code; the other cards
// fill up to the usual number.
TEST_F(LeechCardTest, LeechesHaveTheirCardsFirst) {
  const auto leeches = learn::LeechCards({{G("中"), 9}, {G("工人"), 8}}, table_, nullptr);
  ASSERT_EQ(leeches.size(), 2u);
  EXPECT_EQ(leeches[0].ch, G("中"));
  EXPECT_EQ(leeches[0].fullCode, "khk");
  EXPECT_EQ(leeches[0].errors, 9);
  EXPECT_TRUE(leeches[0].leech);
  EXPECT_EQ(leeches[1].fullCode, "aaww");

  std::vector<learn::CodeCard> others;
  for (const char* ch : {"中", "是", "它", "我", "的", "了", "不"})
    others.push_back({G(ch), "x", {}, 1});
  const auto cards = learn::WithLeechesFirst(leeches, others);
  ASSERT_EQ(cards.size(), learn::kMostCards);
  EXPECT_EQ(cards[0].ch, G("中"));
  EXPECT_TRUE(cards[0].leech);
  EXPECT_EQ(cards[1].ch, G("工人"));
  EXPECT_EQ(cards[2].ch, G("是"));  // 中 is shown once

  std::vector<std::pair<std::string, int>> many;
  for (const char* ch : {"中", "是", "它", "我", "的", "了", "不", "人"})
    many.emplace_back(G(ch), 8);
  EXPECT_EQ(learn::WithLeechesFirst(learn::LeechCards(many, table_, nullptr), others).size(), 8u);
}

}  // namespace
