// Why characters went wrong, against the shipped code table: every case is a real code of a real
// character, typed as a learner might have typed it.

#include "learn/diagnosis.h"

#include <gtest/gtest.h>

#include "tests/learn/shipped_table.h"

namespace {

using learn::Cause;

using ShippedDiagnosis = ShippedTableTest;

TEST_F(ShippedDiagnosis, EachWrongCharacterGetsTheFirstCauseThatFits) {
  const struct {
    const char* expected;
    const char* keys;
    const char* code;
    const char* typed;
    Cause cause;
  } cases[] = {
      // 它 is px, pxb; pxb gives 它 宆, and 2 took the second.
      {"它", "pxb2", "pxb", "宆", Cause::Choice},
      // 中 is k, kh, khk: hk (占) is kh with its letters swapped.
      {"中", "hk ", "hk", "占", Cause::Swap},
      // kkh (串) is khk swapped, and also two letters apart: the swap comes first.
      {"中", "kkh ", "kkh", "串", Cause::Swap},
      // khj (踢): only the last letter of khk differs, and j is next to k: the last key comes
      // before the neighbour.
      {"中", "khj ", "khj", "踢", Cause::LastKey},
      // 是 jghu: jghi (师) on four letters.
      {"是", "jghi", "jghi", "师", Cause::LastKey},
      // jhk (申): the first letter, j next to k.
      {"中", "jhk ", "jhk", "申", Cause::Neighbour},
      // ahk (苫): the first letter, a far from k.
      {"中", "ahk ", "ahk", "苫", Cause::Key},
      // kkhk (串): a code of another length.
      {"中", "kkhk", "kkhk", "串", Cause::Split},
      // ggg (王) against pxb: every letter differs.
      {"它", "ggg ", "ggg", "王", Cause::Split},
      // Right, but by khk and Space where k and Space do.
      {"中", "khk ", "khk", "中", Cause::LongWay},
      // Right by the shortest way, and right after a Backspace (a key more than the shortest).
      {"中", "k ", "k", "中", Cause::None},
      {"中", "j\bk ", "k", "中", Cause::LongWay},
  };
  records::TestDetail test;
  for (const auto& c : cases) test.chars.push_back(Committed(c.expected, c.keys, c.code, c.typed));
  records::FillShortestCodes(test.chars, table_);
  learn::Diagnose(test, table_);
  ASSERT_TRUE(test.diagnosed);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(test.chars[i].cause, learn::CauseName(cases[i].cause))
        << cases[i].expected << " typed " << cases[i].keys;
}

TEST_F(ShippedDiagnosis, CharactersNotTypedByACodeOfTheirOwnHaveNoCause) {
  records::TestDetail test;
  // The second character of a word committed at once, and a full-width comma.
  records::CharDetail second = Committed("国", "", "", "家");
  second.wordChars = 0;
  test.chars.push_back(second);
  test.chars.push_back(Committed("，", "m", "", "。"));
  // A letter typed where a Chinese character was due (English mode).
  records::CharDetail letter = Committed("中", "k", "", "");
  letter.typed = "k";
  test.chars.push_back(letter);
  learn::Diagnose(test, table_);
  for (const records::CharDetail& c : test.chars) EXPECT_EQ(c.cause, "") << c.keys;
  EXPECT_TRUE(test.confusions.empty());
}

TEST_F(ShippedDiagnosis, ConfusionsHoldEachLetterAgainstTheClosestRightCode) {
  records::TestDetail test;
  test.chars = {
      Committed("中", "jhk ", "jhk", "申"),  // k -> j
      Committed("中", "khj ", "khj", "踢"),  // k -> j
      Committed("中", "hk ", "hk", "占"),    // against kh: k -> h, h -> k
      Committed("它", "ggg ", "ggg", "王"),  // against pxb: p, x, b -> g
      Committed("它", "pxb2", "pxb", "宆"),  // a choice: the letters are right
      Committed("中", "khk ", "khk", "中"),  // right the long way
  };
  learn::Diagnose(test, table_);
  const std::vector<records::KeyConfusion> expected = {{'b', 'g', 1}, {'h', 'k', 1}, {'k', 'h', 1},
                                                       {'k', 'j', 2}, {'p', 'g', 1}, {'x', 'g', 1}};
  EXPECT_EQ(test.confusions, expected);
}

TEST(DiagnosisTest, EnglishKeys) {
  const struct {
    char expected, typed;
    Cause cause;
  } cases[] = {
      {'a', 's', Cause::Neighbour}, {'a', 'q', Cause::Neighbour}, {'a', 'z', Cause::Neighbour},
      {'g', 't', Cause::Neighbour}, {'g', 'y', Cause::Neighbour}, {'g', 'b', Cause::Neighbour},
      {'a', 'A', Cause::Case},      {'T', 't', Cause::Case},      {'1', '!', Cause::Case},
      {'a', 'S', Cause::Neighbour},  // a neighbour with Shift as well counts as the neighbour
      {'a', 'e', Cause::Other},     {'q', 's', Cause::Other},     {'g', 'n', Cause::Other},
      {'a', ' ', Cause::Other},     {'a', 'a', Cause::None},
  };
  for (const auto& c : cases)
    EXPECT_EQ(learn::EnglishCause(c.expected, c.typed), c.cause) << c.expected << c.typed;
}

TEST(DiagnosisTest, EnglishConfusionsCountEachWrongKey) {
  records::TestDetail test;
  test.chinese = false;
  for (const auto& [expected, typed] : {std::pair{"a", "s"}, {"a", "s"}, {"b", "B"}, {"c", "c"}}) {
    records::CharDetail c;
    c.expected = expected;
    c.typed = typed;
    c.right = c.expected == c.typed;
    c.keys = typed;
    test.chars.push_back(c);
  }
  learn::Diagnose(test, CodeTable::FromBytes(""));
  EXPECT_EQ(test.chars[0].cause, "neighbour");
  EXPECT_EQ(test.chars[2].cause, "case");
  EXPECT_EQ(test.chars[3].cause, "");
  const std::vector<records::KeyConfusion> expected = {{'a', 's', 2}, {'b', 'B', 1}};
  EXPECT_EQ(test.confusions, expected);
}

TEST(DiagnosisTest, NamesGoBothWays) {
  for (Cause cause : {Cause::None, Cause::Choice, Cause::Swap, Cause::LastKey, Cause::Neighbour,
                      Cause::Key, Cause::Split, Cause::LongWay, Cause::Case, Cause::Other})
    EXPECT_EQ(learn::CauseFromName(learn::CauseName(cause)), cause);
  EXPECT_EQ(learn::CauseFromName("nonsense"), Cause::None);
}

}  // namespace
