/*
 * Checks conversion between UTF-8 and GBK and the byte string helpers beside it. In GBK text a
 * character takes one or two bytes, so lengths and offsets count bytes, and a cut may not fall
 * between the two.
 */
#include "platform/gbk.h"

#include <gtest/gtest.h>

namespace {

const std::string kZhong = "\xD6\xD0";  // 中
const std::string kGuo = "\xB9\xFA";    // 国

TEST(Gbk, ConvertsBothWays) {
  EXPECT_EQ(gbk::FromUtf8("中国 ab"), kZhong + kGuo + " ab");
  EXPECT_EQ(gbk::ToUtf8(kZhong + kGuo + " ab"), "中国 ab");
  EXPECT_EQ(gbk::FromUtf8("“，。”"), "\xA1\xB0\xA3\xAC\xA1\xA3\xA1\xB1");
}

// The emoji is four bytes in UTF-8 but costs a single question mark.
TEST(Gbk, ReplacesWhatCannotConvert) {
  EXPECT_EQ(gbk::FromUtf8("a😀b"), "a?b");
  EXPECT_FALSE(gbk::EncodesInGbk("a😀b"));
  EXPECT_TRUE(gbk::EncodesInGbk("墨梭小子"));
  // A broken UTF-8 byte costs one replacement and no neighbour.
  EXPECT_EQ(gbk::FromUtf8("a\xE4"
                          "b"),
            "a?b");
  // A lone lead byte at the end of GBK text becomes one replacement character.
  EXPECT_EQ(gbk::ToUtf8("a\xD6"), "a\xEF\xBF\xBD");
}

TEST(Gbk, RecognisesUtf8) {
  // The refused rows are GBK bytes, an overlong form, an encoded surrogate and a sequence cut
  // short.
  struct Case {
    std::string bytes;
    bool valid;
  } cases[] = {{"plain", true},     {"中文", true},          {kZhong + kGuo, false},
               {"\xC0\xAF", false}, {"\xED\xA0\x80", false}, {"\xF0\x9F\x98\x80", true},
               {"\xE4\xB8", false}};
  for (const auto& c : cases) EXPECT_EQ(gbk::IsValidUtf8(c.bytes), c.valid) << c.bytes;
}

// The limit is in bytes: two characters of two bytes cut at 3 keep 2. A limit beyond the text
// gives the text's own length.
TEST(Gbk, WholeCharPrefixNeverSplitsACharacter) {
  struct Case {
    std::string text;
    std::size_t max, expected;
  } cases[] = {
      {"abc", 2, 2},
      {"a" + kZhong, 2, 1},  // the lead byte would be the 2nd byte
      {"a" + kZhong, 3, 3},
      {kZhong + kGuo, 3, 2},
      {"ab", 10, 2},
      {"", 5, 0},
      {std::string(51, 'x') + kZhong, 52, 51},
  };
  for (const auto& c : cases)
    EXPECT_EQ(gbk::WholeCharPrefix(c.text, c.max), c.expected) << c.text << " / " << c.max;
}

TEST(Gbk, CharWidthFollowsTheLeadByte) {
  std::string text = "a" + kZhong + "\x7F";
  EXPECT_EQ(gbk::CharWidthAt(text, 0), 1u);
  EXPECT_EQ(gbk::CharWidthAt(text, 1), 2u);
  // The width comes from the byte's value, not from what is left: here it is 2 with one byte
  // remaining, so offset plus width can pass the end.
  EXPECT_EQ(gbk::CharWidthAt(text, 3), 2u);  // 127 is not a one-byte character here
  EXPECT_EQ(gbk::CharWidthAt(text, 4), 0u);
}

TEST(Gbk, TrimSplitReplace) {
  EXPECT_EQ(gbk::TrimRight("  a b  "), "  a b");
  EXPECT_EQ(gbk::Trim("  a b  "), "a b");
  EXPECT_EQ(gbk::Trim("    "), "");
  // Neighbouring separators yield an empty part between them, so the result is a, b, an empty part
  // and c.
  auto parts = gbk::Split("a■b■■c", "■");
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(parts[2], "");
  EXPECT_EQ(parts[3], "c");
  EXPECT_EQ(gbk::ReplaceAll("a\r\nb\r\n", "\r\n", ""), "ab");
}

// Spaces are skipped, even between digits, and a trailing letter ends the number. Text without
// digits gives 0, the same as a real zero.
TEST(Gbk, NumbersAsTheProgramReadsThem) {
  struct Case {
    const char* text;
    long long value;
  } cases[] = {{"5", 5}, {" 1 2", 12}, {"", 0}, {"abc", 0}, {"7x", 7}, {"-3", -3}, {"99", 99}};
  for (const auto& c : cases) EXPECT_EQ(gbk::ToNumber(c.text), c.value) << c.text;
}

}  // namespace
