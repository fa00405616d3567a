// The shipped root chart against the shipped code table: two sources written independently, so
// a key or a root put on the wrong key in the chart shows here.

#include <gtest/gtest.h>

#include <map>

#include "data/wubi/ktq_table.h"
#include "ime/code_table.h"
#include "learn/key_hint.h"
#include "learn/root_chart.h"
#include "platform/files.h"
#include "platform/gbk.h"

namespace {

class ShippedChart : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    bytes_ = files::ReadWhole(MOSUO_KTQ_WB_PATH).value_or("");
    read_ = ktq::ReadTable(bytes_);
    chart_ = learn::ParseRootChart(files::ReadWhole(MOSUO_CHART_PATH).value_or(""));
    if (!read_.table) return;
    for (char letter = 'a'; letter <= 'z'; ++letter)
      for (const ktq::Entry& e : read_.table->Part(letter))
        codes_[std::string(e.word)].push_back(std::string(e.code));
  }
  void SetUp() override {
    ASSERT_TRUE(read_.table) << MOSUO_KTQ_WB_PATH << ": " << read_.error;
    ASSERT_TRUE(chart_.chart) << MOSUO_CHART_PATH << ": " << chart_.error;
  }

  static const std::vector<learn::RootKey>& Keys() { return chart_.chart->Keys(); }
  static std::string CodesOf(const std::string& utf8) {
    std::string list;
    for (const std::string& code : codes_[gbk::FromUtf8(utf8)]) list += code + " ";
    return list.empty() ? "(none)" : list;
  }

  static inline std::string bytes_;
  static inline ktq::ReadResult read_;
  static inline learn::ChartRead chart_;
  static inline std::map<std::string, std::vector<std::string>> codes_;  // GBK word -> codes
};

TEST_F(ShippedChart, EveryKeyNameRootHasItsLetterFourTimes) {
  for (const learn::RootKey& key : Keys()) {
    const std::string code(4, key.letter);
    std::vector<std::string> words;
    for (std::string_view w : read_.table->Lookup(code)) words.push_back(gbk::ToUtf8(w));
    EXPECT_NE(std::find(words.begin(), words.end(), key.keyName), words.end())
        << key.keyName << " is not under " << code << "; its codes: " << CodesOf(key.keyName);
  }
}

TEST_F(ShippedChart, EveryCharacterRootHasACodeOnItsKey) {
  int checked = 0;
  for (const learn::RootKey& key : Keys())
    for (const learn::Root& root : key.roots) {
      if (!root.character) continue;
      ++checked;
      const std::vector<std::string>& codes = codes_[gbk::FromUtf8(root.text)];
      EXPECT_TRUE(std::any_of(codes.begin(), codes.end(),
                              [&](const std::string& c) { return c[0] == key.letter; }))
          << root.text << " on " << key.letter << "; its codes: " << CodesOf(root.text);
    }
  EXPECT_GT(checked, 100);  // the chart lists the roots, not only the key names
}

TEST_F(ShippedChart, ComponentsAreNoCharactersOfTheTable) {
  for (const learn::RootKey& key : Keys())
    for (const learn::Root& root : key.roots)
      if (!root.character)
        EXPECT_TRUE(codes_[gbk::FromUtf8(root.text)].empty())
            << root.text << " is typed as " << CodesOf(root.text) << ": mark it as a character";
}

TEST_F(ShippedChart, TheLevelOneShortCodesAreTheFirstWordsOfTheirLetters) {
  for (const learn::RootKey& key : Keys()) {
    const auto words = read_.table->Lookup(std::string(1, key.letter));
    ASSERT_FALSE(words.empty()) << key.letter;
    EXPECT_EQ(gbk::ToUtf8(words.front()), key.shortCode) << key.letter;
  }
}

// Hints come from the table's ways, not from the chart: the chart says 纟 is the key name of X,
// yet xxxx gives 幽幽 first, and three letters with Space type 纟 and 王 in fewer keys.
TEST_F(ShippedChart, HintsForKeyNamesComeFromTheTable) {
  const CodeTable table = CodeTable::FromBytes(bytes_);
  ASSERT_FALSE(read_.table->Lookup("xxxx").empty());
  EXPECT_EQ(gbk::ToUtf8(read_.table->Lookup("xxxx").front()), "幽幽");
  const struct {
    const char* text;
    std::vector<std::string> keys;
    const char* fullCode;
  } cases[] = {
      {"纟", {"x", "x", "x", "space"}, "xxxx"},
      {"王", {"g", "g", "g", "space"}, "gggg"},
      {"我", {"q", "space"}, "trnt"},
      {"经", {"x", "space"}, "xcag"},
  };
  for (const auto& c : cases) {
    const auto hint = learn::HintFor(table, gbk::FromUtf8(c.text));
    ASSERT_TRUE(hint) << c.text;
    EXPECT_EQ(hint->keys, c.keys) << c.text << ": " << learn::LitTraceLine(hint->keys);
    EXPECT_EQ(hint->fullCode, c.fullCode) << c.text;
  }
}

}  // namespace
