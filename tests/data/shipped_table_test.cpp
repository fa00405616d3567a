// Checks the ktq.wb that the build laid into the application directory.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/wubi/ktq_table.h"
#include "platform/files.h"
#include "platform/gbk.h"

namespace {

class ShippedTable : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    bytes_ = files::ReadWhole(MOSUO_KTQ_WB_PATH).value_or("");
    read_ = ktq::ReadTable(bytes_);
  }
  void SetUp() override { ASSERT_TRUE(read_.table) << MOSUO_KTQ_WB_PATH << ": " << read_.error; }

  static const ktq::Table& Table() { return *read_.table; }
  static std::string FirstWord(const std::string& code) {
    const auto words = Table().Lookup(code);
    return words.empty() ? "(none)" : gbk::ToUtf8(words.front());
  }

  // The table's entries are views into bytes_.
  static inline std::string bytes_;
  static inline ktq::ReadResult read_;
};

TEST_F(ShippedTable, HoldsTheWholeDictionary) {
  EXPECT_GT(Table().EntryCount(), 80000u);
}

TEST_F(ShippedTable, KnownCodesGiveKnownFirstCandidates) {
  const struct {
    const char* code;
    const char* word;
  } cases[] = {
      {"a", "工"},
      {"b", "了"},
      {"c", "以"},
      {"d", "在"},
      {"e", "有"},
      {"f", "地"},
      {"g", "一"},
      {"h", "上"},
      {"i", "不"},
      {"j", "是"},
      {"k", "中"},
      {"l", "国"},
      {"m", "同"},
      {"n", "民"},
      {"o", "为"},
      {"p", "这"},
      {"q", "我"},
      {"r", "的"},
      {"s", "要"},
      {"t", "和"},
      {"u", "产"},
      {"v", "发"},
      {"w", "人"},
      {"x", "经"},
      {"y", "主"},
      {"icy", "汉"},
      {"pbf", "字"},
      {"gg", "五"},
      {"gghg", "五"},
      {"khlg", "中国"},
      {"trwu", "我们"},
      {"wq", "你"},
      {"ggll", "一"},
      {"aaaa", "工"},
      {"ttfn", "笔"},  // listed after 秏 (outside GB2312) and
                       // 笑声 (lower weight)
      {"lmu", "辋"},   // 買 stands above it in the source
      {"deu", "鬈"},   // 長 stands above it in the source
  };
  for (const auto& c : cases) EXPECT_EQ(FirstWord(c.code), c.word) << c.code;
}

TEST_F(ShippedTable, EachPartStartsWithItsOneLetterCodeAndIsSortedByCode) {
  for (char letter = 'a'; letter <= 'y'; ++letter) {
    const auto& part = Table().Part(letter);
    ASSERT_FALSE(part.empty()) << letter;
    EXPECT_EQ(part.front().code, std::string(1, letter));
    for (std::size_t i = 1; i < part.size(); ++i)
      ASSERT_LE(part[i - 1].code, part[i].code) << letter << " entry " << i;
  }
  EXPECT_TRUE(Table().Part('z').empty()) << "symbol codes under z must be left out";
}

TEST_F(ShippedTable, SimplifiedWordsComeBeforeTheRestWithinEveryCodeAndNoneRepeats) {
  std::set<std::pair<std::string_view, std::string_view>> seen;
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    std::string_view code;
    bool otherSeen = false;
    for (const ktq::Entry& e : Table().Part(letter)) {
      if (e.code != code) code = e.code, otherSeen = false;
      const bool simplified = ktq::IsGb2312(e.word);
      ASSERT_FALSE(simplified && otherSeen) << code << " " << gbk::ToUtf8(e.word);
      otherSeen = otherSeen || !simplified;
      ASSERT_TRUE(seen.insert({e.code, e.word}).second) << code << " " << gbk::ToUtf8(e.word);
    }
  }
}

// The program finds a code by searching its part for the bytes [length][letters]; that pattern
// must occur only where an entry starts, or a search would land inside another entry.
TEST_F(ShippedTable, CodePatternsOccurOnlyAtEntryStarts) {
  std::set<std::size_t> starts;
  for (char letter = 'a'; letter <= 'z'; ++letter)
    for (const ktq::Entry& e : Table().Part(letter))
      starts.insert(static_cast<std::size_t>(e.code.data() - bytes_.data()) - 1);
  std::size_t patterns = 0;
  for (std::size_t i = 0; i + 1 < bytes_.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes_[i]);
    const char next = bytes_[i + 1];
    if (b < 1 || b > 4 || next < 'a' || next > 'z') continue;
    ++patterns;
    ASSERT_TRUE(starts.count(i)) << "pattern at byte " << i;
  }
  EXPECT_EQ(patterns, starts.size());
}

}  // namespace
