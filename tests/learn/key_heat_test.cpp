// The heat of the learner's keys from the per-test detail, against a small table of our own.

#include "learn/key_heat.h"

#include <gtest/gtest.h>

#include "tests/support/inline_table.h"

namespace {

const std::string kTable = InlineTable({
    {{"a", "工"}, {"ab", "节"}, {"ab", "芭"}, {"abcd", "芭"}, {"aaaa", "工"}},
    {},
    {{"c", "又"}, {"cca", "又"}},
});

records::CharDetail Typed(const char* expected, std::string keys, std::vector<std::int32_t> ms,
                          int wordChars = 1) {
  records::CharDetail c;
  c.expected = G(expected);
  c.typed = c.expected;
  c.keys = std::move(keys);
  c.keyMs = std::move(ms);
  c.wordChars = wordChars;
  return c;
}

records::TestDetail Detail(std::vector<records::CharDetail> chars, bool chinese = true) {
  return {"line", chinese, std::move(chars)};
}

TEST(KeyHeatTest, EachLetterIsHeldAgainstTheClosestRightCode) {
  const CodeTable table = CodeTable::FromBytes(kTable);
  const learn::HeatMap heat = learn::BuildHeatMap(
      {Detail({
          Typed("芭", "abce ", {900, 100, 100, 300, 50}),  // closest abcd: e where d is right
          Typed("又", "ccb ", {800, 200, 200, 60}),        // closest cca: b where a is right
          Typed("又", "cc ", {700, 150, 40}),              // c and cca are one apart: c first,
                                                           // the second c is one too many
          Typed("工", "x\ba ", {400, 50, 300, 20}),        // the Backspace takes x back
          Typed("工", "", {}, 0),                          // later characters of a word: none
      })},
      table);
  const struct {
    char key;
    int presses, wrong;
    double meanMs;
  } cases[] = {
      {'a', 3, 1, (900 + 300) / 2.0},  // 芭 a, 又 a (wrong), 工 a
      {'b', 1, 0, (100 + 200) / 2.0},  // b pressed twice, held once (the other stood for a)
      {'c', 5, 1, (100 + 800 + 200 + 700 + 150) / 5.0},
      {'d', 1, 1, 0},
      {'e', 0, 0, 300},
  };
  for (const auto& c : cases) {
    const learn::KeyHeat& k = heat.Of(c.key);
    EXPECT_EQ(k.presses, c.presses) << c.key;
    EXPECT_EQ(k.wrong, c.wrong) << c.key;
    EXPECT_DOUBLE_EQ(k.MeanMs(), c.meanMs) << c.key;
  }
  EXPECT_EQ(heat.letters, 10);
  EXPECT_EQ(heat.tests, 1);
  EXPECT_FALSE(heat.Enough());
}

TEST(KeyHeatTest, OnlyTheLastTwentyChineseTestsCount) {
  const CodeTable table = CodeTable::FromBytes(kTable);
  std::vector<records::TestDetail> tests;
  tests.push_back(Detail({Typed("又", "x ", {100, 10})}));  // the oldest: left out
  for (int i = 0; i < 20; ++i) {
    tests.push_back(Detail({Typed("工", "a ", {100, 10})}));
    tests.push_back(Detail({Typed("又", "x ", {100, 10})}, false));  // English: left out
  }
  const learn::HeatMap heat = learn::BuildHeatMap(tests, table);
  EXPECT_EQ(heat.tests, 20);
  EXPECT_EQ(heat.Of('a').presses, 20);
  EXPECT_EQ(heat.Of('c').presses, 0);
}

TEST(KeyHeatTest, ConfusionsAreSummedOverTheSameTests) {
  const CodeTable table = CodeTable::FromBytes(kTable);
  std::vector<records::TestDetail> tests;
  tests.push_back(Detail({Typed("工", "a ", {100, 10})}));
  tests.back().confusions = {{'k', 'x', 50}};  // the oldest: left out
  for (int i = 0; i < 20; ++i) {
    tests.push_back(Detail({Typed("工", "a ", {100, 10})}));
    tests.back().confusions = {{'k', 'j', 1}, {'k', 'l', i == 0 ? 3 : 0}};
    tests.push_back(Detail({Typed("又", "x ", {100, 10})}, false));
    tests.back().confusions = {{'k', 'i', 50}};  // English: left out
  }
  const learn::HeatMap heat = learn::BuildHeatMap(tests, table);
  EXPECT_EQ(heat.ConfusedAs('k'),
            (std::vector<records::KeyConfusion>{{'k', 'j', 20}, {'k', 'l', 3}}));
  EXPECT_EQ(heat.ConfusedAs('k', 1).size(), 1u);
  EXPECT_TRUE(heat.ConfusedAs('j').empty());
}

TEST(KeyHeatTest, EnoughWithAHundredLetters) {
  const CodeTable table = CodeTable::FromBytes(kTable);
  std::vector<records::CharDetail> chars(49, Typed("芭", "ab2", {100, 100, 100}));
  chars.push_back(Typed("工", "a ", {100, 10}));
  EXPECT_FALSE(learn::BuildHeatMap({Detail(chars)}, table).Enough());  // 99 letters
  chars.push_back(Typed("工", "a ", {100, 10}));
  EXPECT_TRUE(learn::BuildHeatMap({Detail(chars)}, table).Enough());
}

TEST(KeyHeatTest, DetailWithoutKeyTimesCountsErrorsOnly) {
  const CodeTable table = CodeTable::FromBytes(kTable);
  const learn::HeatMap heat = learn::BuildHeatMap({Detail({Typed("又", "cb ", {})})}, table);
  // Closest: c (one apart) before cca (two); b is one letter too many.
  EXPECT_EQ(heat.Of('c').presses, 1);
  EXPECT_EQ(heat.Of('c').wrong, 0);
  EXPECT_EQ(heat.Of('b').presses, 1);
  EXPECT_EQ(heat.Of('b').wrong, 1);
  EXPECT_EQ(heat.Of('b').timed, 0);
  EXPECT_EQ(heat.letters, 2);
}

TEST(KeyHeatTest, LettersApart) {
  const struct {
    const char *a, *b;
    int apart;
  } cases[] = {
      {"abcd", "abcd", 0}, {"abcd", "abce", 1}, {"ab", "abcd", 2}, {"", "ab", 2}, {"ba", "ab", 2}};
  for (const auto& c : cases) EXPECT_EQ(learn::LettersApart(c.a, c.b), c.apart) << c.a << c.b;
}

}  // namespace
