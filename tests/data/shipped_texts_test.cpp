// The test texts and readme as the build lays them out in the application directory.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/gbk.h"

namespace {

std::string AppFile(const std::string& name) {
  std::optional<std::string> bytes = files::ReadWhole(std::string(MOSUO_APP_DIR) + "/" + name);
  EXPECT_TRUE(bytes.has_value()) << name << " is missing from the application directory";
  return bytes.value_or("");
}

unsigned char Byte(std::string_view text, std::size_t pos) {
  return static_cast<unsigned char>(text[pos]);
}

// Offset of the first byte sequence that is not a GBK character, or npos.
std::size_t FirstNonGbk(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    unsigned char lead = Byte(text, pos);
    if (lead < 0x80) {
      ++pos;
      continue;
    }
    if (lead == 0x80 || lead == 0xFF || pos + 1 >= text.size()) return pos;
    unsigned char trail = Byte(text, pos + 1);
    if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return pos;
    pos += 2;
  }
  return std::string_view::npos;
}

// Lines of a CR LF text, without their line breaks.
std::vector<std::string> CrLfLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    std::size_t end = text.find("\r\n");
    lines.emplace_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 2);
  }
  return lines;
}

class BuiltFile : public testing::TestWithParam<const char*> {};

TEST_P(BuiltFile, IsGbkThatSurvivesARoundTrip) {
  std::string bytes = AppFile(GetParam());
  ASSERT_FALSE(bytes.empty());
  std::size_t bad = FirstNonGbk(bytes);
  EXPECT_EQ(bad, std::string::npos) << "not GBK at byte " << bad;
  std::string unicode = gbk::ToUtf8(bytes);
  EXPECT_EQ(unicode.find("\xEF\xBF\xBD"), std::string::npos) << "a byte pair has no character";
  EXPECT_EQ(gbk::FromUtf8(unicode), bytes);
}

TEST_P(BuiltFile, EndsEveryLineWithCrLf) {
  std::string bytes = AppFile(GetParam());
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  for (std::size_t pos = 0; pos < bytes.size(); ++pos) {
    if (bytes[pos] == '\n') {
      ASSERT_TRUE(pos > 0 && bytes[pos - 1] == '\r') << "bare LF at " << pos;
    }
    if (bytes[pos] == '\r') {
      ASSERT_TRUE(pos + 1 < bytes.size() && bytes[pos + 1] == '\n') << "bare CR at " << pos;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AppDir, BuiltFile,
                         testing::Values("dj.ktq", "yy.ktq", "english.ktq", "Readme.txt"));

// The full-width characters the input method's punctuation switch can produce; a Chinese test
// text holds nothing else besides hanzi, so every character of it can be typed.
std::set<std::string> TypeablePunctuation() {
  std::set<std::string> set;
  std::string all = gbk::FromUtf8("·～！＠＃￥％＆×（）…－—＋，。、？〔〕｛｝：；‘’“”《》｜");
  for (std::size_t pos = 0; pos + 1 < all.size(); pos += 2) set.insert(all.substr(pos, 2));
  return set;
}

bool IsHanzi(unsigned char lead, unsigned char trail) {
  bool gb2312 = lead >= 0xB0 && lead <= 0xF7 && trail >= 0xA1;
  bool extension3 = lead >= 0x81 && lead <= 0xA0;
  bool extension4 = lead >= 0xAA && trail <= 0xA0;
  return gb2312 || extension3 || extension4;
}

class ChineseText : public testing::TestWithParam<const char*> {};

TEST_P(ChineseText, LinesFitTheDisplayAndHoldOnlyTypeableCharacters) {
  std::vector<std::string> lines = CrLfLines(AppFile(GetParam()));
  ASSERT_FALSE(lines.empty());
  const std::set<std::string> punctuation = TypeablePunctuation();
  std::size_t doubleByteChars = 0;
  std::size_t totalBytes = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + gbk::ToUtf8(line));
    EXPECT_FALSE(line.empty());
    EXPECT_LE(line.size(), 52u);
    totalBytes += line.size();
    for (std::size_t pos = 0; pos < line.size(); pos += 2) {
      ASSERT_FALSE(gbk::IsSingle(line[pos])) << "one-byte character at byte " << pos;
      ASSERT_LT(pos + 1, line.size());
      std::string ch = line.substr(pos, 2);
      EXPECT_TRUE(IsHanzi(Byte(ch, 0), Byte(ch, 1)) || punctuation.count(ch))
          << "cannot be typed: " << gbk::ToUtf8(ch);
      ++doubleByteChars;
    }
  }
  EXPECT_GE(doubleByteChars, 3000u);
  // A page of short lines would leave most of the display empty.
  EXPECT_GE(totalBytes / lines.size(), 40u);
}

INSTANTIATE_TEST_SUITE_P(AppDir, ChineseText, testing::Values("dj.ktq", "yy.ktq"));

TEST(EnglishText, IsPlainAsciiOfAtLeastTwoThousandWords) {
  std::string bytes = AppFile("english.ktq");
  std::size_t words = 0;
  bool inWord = false;
  for (std::size_t pos = 0; pos < bytes.size(); ++pos) {
    char c = bytes[pos];
    bool printable = c >= ' ' && c <= '~';
    ASSERT_TRUE(printable || c == '\r' || c == '\n') << "byte " << pos << " is not plain text";
    bool wordChar = c > ' ' && c <= '~';
    if (wordChar && !inWord) ++words;
    inWord = wordChar;
  }
  EXPECT_GE(words, 2000u);
}

// The program drops line breaks when it cuts this text into 52-byte chunks, so a break with no
// space beside it would glue two words together on the screen.
TEST(EnglishText, LineBreaksNeverJoinTwoWords) {
  std::string bytes = AppFile("english.ktq");
  std::size_t pos = 0;
  while ((pos = bytes.find("\r\n", pos)) != std::string::npos) {
    std::size_t runEnd = pos;
    while (bytes.compare(runEnd, 2, "\r\n") == 0) runEnd += 2;
    if (pos > 0 && runEnd < bytes.size()) {
      bool spaced = bytes[pos - 1] == ' ' || bytes[runEnd] == ' ';
      EXPECT_TRUE(spaced) << "words joined at byte " << pos << ": "
                          << bytes.substr(pos > 20 ? pos - 20 : 0, 20) << "|"
                          << bytes.substr(runEnd, 20);
    }
    pos = runEnd;
  }
}

}  // namespace
