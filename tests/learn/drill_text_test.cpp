// The weak-character drill: which characters it picks, and the text it makes of them.

#include "learn/drill_text.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/gbk.h"

namespace {

// The literals in these tests are UTF-8, while the drill code works on GBK bytes, so Chinese text
// is converted here before it is passed in or compared.
std::string G(const char* utf8) {
  return gbk::FromUtf8(utf8);
}

// A wrong entry is recorded as 的 typed in its place, so 的 itself must not be passed with right
// false: expected and typed would then agree.
records::CharDetail Char(const std::string& expected, bool right, std::int64_t recallMs) {
  records::CharDetail c;
  c.expected = expected;
  c.typed = right ? expected : G("的");
  c.right = right;
  c.keys = "ab ";
  c.recallMs = recallMs;
  return c;
}

// 250 characters: most typed quickly and right; 又 often wrong, 欢 slow, 工 both.
records::TestDetail Learner() {
  // The usual characters have to come first: a later test cuts this list to 169 entries and relies
  // on the 30 weak ones at the end falling away.
  records::TestDetail test;
  const char* usual[] = {"人", "口", "日", "月", "水", "火", "木", "金", "土", "大"};
  for (int i = 0; i < 220; ++i) test.chars.push_back(Char(G(usual[i % 10]), true, 400 + i % 50));
  for (int i = 0; i < 10; ++i) test.chars.push_back(Char(G("又"), i % 2 == 0, 400));
  for (int i = 0; i < 10; ++i) test.chars.push_back(Char(G("欢"), true, 2000));
  // Wrong at i = 0, 3, 6 and 9, so 4 of 10, against 5 of 10 for 又; the slower recall still puts 工
  // ahead of it.
  for (int i = 0; i < 10; ++i) test.chars.push_back(Char(G("工"), i % 3 != 0, 1500));
  return test;
}

TEST(DrillTextTest, WeakestCharactersFirst) {
  const auto weak = learn::WeakCharacters({Learner()});
  ASSERT_EQ(weak.size(), 3u);
  EXPECT_EQ(weak[0], G("欢"));  // four times the usual recall
  EXPECT_EQ(weak[1], G("工"));
  EXPECT_EQ(weak[2], G("又"));
}

TEST(DrillTextTest, NotEnoughDataGivesNoCharacters) {
  records::TestDetail few = Learner();
  few.chars.resize(199 - 30);  // the usual ones only, too few
  EXPECT_TRUE(learn::WeakCharacters({few}).empty());
  records::TestDetail english = Learner();
  // The same 250 entries gave three weak characters above, so the language flag alone must make
  // the result empty.
  english.chinese = false;
  EXPECT_TRUE(learn::WeakCharacters({english}).empty());
  records::TestDetail even;  // enough, but nothing stands out
  for (int i = 0; i < 300; ++i) even.chars.push_back(Char(G("人"), true, 400));
  EXPECT_TRUE(learn::WeakCharacters({even}).empty());
}

CodeTable Table() {
  std::string bytes;
  auto add = [&](const char* code, const char* word) {
    const std::string w = G(word);
    bytes += static_cast<char>(std::strlen(code));
    bytes += code;
    // The length byte counts characters, not bytes: 人工智能 is 8 bytes of GBK and is written as 4.
    bytes += static_cast<char>(w.size() / 2);
    bytes += w;
  };
  add("a", "工");
  add("aaaa", "工人");
  add("aaab", "人工智能");
  add("aab", "加工");
  add("ab", "欢乐");
  add("abc", "喜欢");
  add("abd", "又是");
  add("abe", "日月");
  return CodeTable::FromBytes(bytes);
}

TEST(DrillTextTest, LinesOfWeakCharactersAndTheirWords) {
  const std::vector<std::string> weak = {G("欢"), G("工"), G("又")};
  const auto lines = learn::DrillLines(weak, Table(), 7);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(learn::kDrillLines));
  std::string all;
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), learn::kDrillLineBytes);
    // The longest word, 人工智能, takes 8 bytes, so a line that ends because the next word does not
    // fit has at most 7 bytes left over.
    EXPECT_GT(line.size(), learn::kDrillLineBytes - 8);  // filled up to the last word that fits
    ASSERT_EQ(line.size() % 2, 0u);
    // Steps over whole characters: a GBK lead byte is at least 0x81, so a space or an ASCII letter
    // at an even offset fails here.
    for (std::size_t i = 0; i < line.size(); i += 2)
      EXPECT_GE(static_cast<unsigned char>(line[i]), 0x81) << i;
    EXPECT_EQ(gbk::FromUtf8(gbk::ToUtf8(line)), line);  // GBK that converts back unchanged
    all += line;
  }
  for (const char* word : {"欢", "工", "又", "工人", "人工智能", "加工", "欢乐", "喜欢", "又是"})
    EXPECT_NE(all.find(G(word)), std::string::npos) << word;
  EXPECT_EQ(all.find(G("日月")), std::string::npos);  // holds no weak character
}

TEST(DrillTextTest, TheSameSeedGivesTheSameText) {
  const std::vector<std::string> weak = {G("欢"), G("工"), G("又")};
  EXPECT_EQ(learn::DrillLines(weak, Table(), 7), learn::DrillLines(weak, Table(), 7));
  EXPECT_NE(learn::DrillLines(weak, Table(), 7), learn::DrillLines(weak, Table(), 8));
  // The last line is ended with CR LF too, not only the ones between.
  EXPECT_EQ(learn::DrillText({"ab", "cd"}), "ab\r\ncd\r\n");
  // Without weak characters there are no lines at all, rather than a full set of empty ones.
  EXPECT_TRUE(learn::DrillLines({}, Table(), 7).empty());
}

}  // namespace
