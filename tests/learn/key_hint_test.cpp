// The keys a hint lights, from a small table of our own.

#include "learn/key_hint.h"

#include <gtest/gtest.h>

#include "ime/code_ways.h"
#include "tests/support/inline_table.h"

namespace {

// 工 is first under "a" and alone under "aaaa"; 芭 is second under "ab" and first of two under
// "abcd"; 苞 second under "abcd"; 子孙 a word; 又 has only a three-letter code.
const std::string kTable = InlineTable({
    {{"a", "工"}, {"ab", "节"}, {"ab", "芭"}, {"abcd", "芭"}, {"abcd", "苞"}, {"aaaa", "工"}},
    {{"b", "子"}, {"bb", "子孙"}, {"bbb", "孙"}},
    {{"c", "又"}, {"cca", "又"}},
});

TEST(KeyHintTest, TheShortestWayWithItsChoiceKey) {
  const CodeTable table = CodeTable::FromBytes(kTable);
  const struct {
    const char* text;
    std::vector<std::string> keys;
    const char* code;
    const char* fullCode;
  } cases[] = {
      {"工", {"a", "space"}, "a", "aaaa"},    // a short code, its full code beside it
      {"芭", {"a", "b", "2"}, "ab", "abcd"},  // second candidate: its digit
      {"苞", {"a", "b", "c", "d", "2"}, "abcd", "abcd"},
      {"子孙", {"b", "b", "space"}, "bb", "bb"},  // a word
      {"又", {"c", "space"}, "c", "cca"},
  };
  for (const auto& c : cases) {
    const auto hint = learn::HintFor(table, G(c.text));
    ASSERT_TRUE(hint) << c.text;
    EXPECT_EQ(hint->keys, c.keys) << c.text << ": " << learn::LitTraceLine(hint->keys);
    EXPECT_EQ(hint->code, c.code) << c.text;
    EXPECT_EQ(hint->fullCode, c.fullCode) << c.text;
  }
}

TEST(KeyHintTest, OnePassForManyGivesEachTheHintItGetsAlone) {
  const CodeTable table = CodeTable::FromBytes(kTable);
  const std::set<std::string, std::less<>> texts{G("工"), G("芭"), G("苞"), G("子孙"),
                                                 G("又"), G("人"), G("，")};
  const auto hints = learn::HintsFor(table, texts);
  ASSERT_EQ(hints.size(), texts.size());
  for (const std::string& text : texts) EXPECT_EQ(hints.at(text), learn::HintFor(table, text));
  EXPECT_FALSE(hints.at(G("人")));
}

TEST(KeyHintTest, AFullCodeAloneNeedsNoChoice) {
  const CodeTable table = CodeTable::FromBytes(InlineTable({{{"abcd", "苞"}}}));
  const auto hint = learn::HintFor(table, G("苞"));
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->keys, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(KeyHintTest, NothingForWhatTheTableCannotType) {
  const CodeTable table = CodeTable::FromBytes(kTable);
  EXPECT_FALSE(learn::HintFor(table, G("，")));
  EXPECT_FALSE(learn::HintFor(table, G("人")));
  EXPECT_FALSE(learn::HintFor(CodeTable(), G("工")));
}

TEST(KeyHintTest, CandidateIndexCountsOnlyTheWordsOfTheCode) {
  const CodeTable table = CodeTable::FromBytes(kTable);
  const struct {
    const char* code;
    const char* text;
    int index;
  } cases[] = {{"ab", "节", 0}, {"ab", "芭", 1},  {"abcd", "苞", 1},
               {"a", "芭", -1}, {"zz", "工", -1}, {"", "工", -1}};
  for (const auto& c : cases)
    EXPECT_EQ(CandidateIndex(table, c.code, G(c.text)), c.index) << c.code << " " << c.text;
}

TEST(KeyHintTest, TraceLines) {
  EXPECT_EQ(learn::LitTraceLine({"q", "space"}), "lit q space");
  EXPECT_EQ(learn::LitTraceLine({"w", "u", "3"}), "lit w u 3");
  EXPECT_EQ(learn::LitTraceLine({}), "lit -");
}

}  // namespace
