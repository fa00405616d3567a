#include "ime/punctuation.h"

#include <gtest/gtest.h>

#include "ime/wubi_engine.h"
#include "platform/gbk.h"
#include "tests/ime/fake_ime_host.h"

namespace {

struct Row {
  char key;
  const char* replacement;  // UTF-8
};

// Every key and what it becomes, in stored order.
const Row kRows[] = {
    {'`', "·"},  {'~', "～"}, {'!', "！"}, {'@', "＠"}, {'#', "＃"}, {'$', "￥"},  {'%', "％"},
    {'&', "＆"}, {'*', "×"},  {'(', "（"}, {')', "）"}, {'^', "……"}, {'-', "－"},  {'_', "——"},
    {'=', "＝"}, {'+', "＋"}, {',', "，"}, {'.', "。"}, {'/', "、"}, {'\\', "、"}, {'?', "？"},
    {'[', "〔"}, {']', "〕"}, {'{', "｛"}, {'}', "｝"}, {':', "："}, {';', "；"},  {'\'', "‘’"},
    {'"', "“”"}, {'<', "《"}, {'>', "》"}, {'|', "｜"},
};

TEST(PunctuationTable, StoredBytesInOrder) {
  std::string expected;
  for (const Row& row : kRows) expected += row.key + gbk::FromUtf8(row.replacement);
  ASSERT_EQ(expected.size(), 104u);
  EXPECT_EQ(std::string(PunctuationTableText()), expected);
  EXPECT_EQ(punctuationTable[104], '\0');
  EXPECT_EQ(sizeof punctuationTable, 105u);
}

// Each key typed with nothing pending and Chinese punctuation on.
TEST(PunctuationTable, EveryKeyTypedGivesItsReplacement) {
  for (const Row& row : kRows) {
    FakeImeHost host;
    WubiEngine engine(host);
    EXPECT_EQ(engine.HandleInputChar(static_cast<unsigned char>(row.key)), KeyAnswer::Consume);
    std::string expected = row.replacement;
    if (row.key == '\'' || row.key == '"') expected = expected.substr(0, 3);  // opening first
    EXPECT_EQ(gbk::ToUtf8(host.typed), expected) << "key " << row.key;
    ASSERT_EQ(host.insertions.size(), 1u);
  }
}

TEST(PunctuationTable, QuotesAlternateEachOnItsOwn) {
  FakeImeHost host;
  WubiEngine engine(host);
  TypeKeys(engine, host, "\"\"\"");
  EXPECT_EQ(gbk::ToUtf8(host.typed), "“”“");
  TypeKeys(engine, host, "''");
  TypeKeys(engine, host, "{ctrl}{ctrl}\"'");  // a mode switch does not reset them
  EXPECT_EQ(gbk::ToUtf8(host.typed), "“”“‘’”‘");
  EXPECT_EQ(engine.State().doubleQuoteToggle, 0);
  EXPECT_EQ(engine.State().singleQuoteToggle, 2);
}

// Only key positions count: bytes of replacements, digits and letters are no keys and go in as
// they are.
TEST(PunctuationTable, NonKeysGoInUnchanged) {
  for (unsigned char byte : {0xA1, 0xA3, 0xAD, 0xB0, 0x30, 0x41}) {
    EXPECT_EQ(FindPunctuationKey(byte), -1) << int(byte);
    FakeImeHost host;
    WubiEngine engine(host);
    engine.CommitText(std::string(1, static_cast<char>(byte)));
    EXPECT_EQ(host.typed, std::string(1, static_cast<char>(byte)));
  }
  EXPECT_EQ(FindPunctuationKey('`'), 0);
  EXPECT_EQ(FindPunctuationKey('|'), 101);
}

// Read backwards, every character of every replacement leads to its key; only "、" has two keys.
// Other characters, and text that is not one double-byte character, lead to none.
TEST(PunctuationTable, EveryReplacementLeadsBackToItsKeys) {
  for (const Row& row : kRows) {
    const std::string replacement = gbk::FromUtf8(row.replacement);
    for (std::size_t at = 0; at < replacement.size(); at += 2) {
      const std::string keys = PunctuationKeysFor(replacement.substr(at, 2));
      EXPECT_NE(keys.find(row.key), std::string::npos) << row.replacement;
      EXPECT_EQ(keys.size(), row.key == '/' || row.key == '\\' ? 2u : 1u) << row.replacement;
    }
  }
  // The trail byte of one character and the lead byte of the next: not a character of the table.
  const std::string dots = gbk::FromUtf8("……");
  for (const std::string& none :
       {gbk::FromUtf8("中"), dots.substr(1, 2), dots, std::string("^"), std::string()})
    EXPECT_EQ(PunctuationKeysFor(none), "") << gbk::ToUtf8(none);
}

}  // namespace
