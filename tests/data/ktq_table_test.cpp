/*
 * Checks the binary table format from both sides: ReadTable parses whole tables, and AppendEntry
 * writes single entries. A table is 26 parts, one for each letter, split by 25 '#' bytes. An entry
 * is a code length byte, the code, a word length byte counting characters, and the word in
 * two-byte GBK. Because the separator is an ordinary byte value, some word lengths cannot be
 * stored, and several tests here guard that rule.
 */
#include "data/wubi/ktq_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// 25 separators after the given first parts: the rest of the 26 parts are empty.
std::string WithEmptyRest(std::string firstParts, int partsGiven = 1) {
  // The given parts already contain partsGiven - 1 separators, so 26 - partsGiven more bring the
  // total to 25.
  return firstParts + std::string(26 - partsGiven, '#');
}

const std::string kGong = "\xB9\xA4";  // 工
const std::string kGe = "\xB8\xEA";    // 戈
const std::string kHan = "\xBA\xBA";   // 汉

TEST(KtqTable, ReadsEntriesOfEveryPartInFileOrder) {
  // The pieces are joined with + because a hex escape takes every hex digit that follows: "\x01a"
  // would be the single byte 0x1A. Part a gets four entries, the last being ab with a
  // two-character word.
  std::string table = std::string("\x01") + "a" + "\x01" + kGong + "\x01" + "a" + "\x01" + kGe +
                      "\x04" + "aaaa" + "\x01" + kGong + "\x02" + "ab" + "\x02" + kGong + kHan;
  // Eight separators lead from part a to part i, where icy belongs, and 17 more complete the 25.
  table += std::string(8, '#') + "\x03" + "icy" + "\x01" + kHan + std::string(17, '#');
  // Lookup returns string views, so the table bytes are kept in a named variable that outlives the
  // checks below.
  const ktq::ReadResult read = ktq::ReadTable(table);
  ASSERT_TRUE(read.table) << read.error;
  EXPECT_EQ(read.table->EntryCount(), 5u);
  EXPECT_EQ(read.table->Lookup("a"), (std::vector<std::string_view>{kGong, kGe}));
  EXPECT_EQ(read.table->Lookup("ab"), (std::vector<std::string_view>{kGong + kHan}));
  EXPECT_EQ(read.table->Lookup("icy"), (std::vector<std::string_view>{kHan}));
  // A code has to match in full: aaaa is in the table, yet aa finds nothing.
  EXPECT_TRUE(read.table->Lookup("aa").empty());
  EXPECT_TRUE(read.table->Lookup("z").empty());
  EXPECT_EQ(read.table->Part('a').size(), 4u);
}

TEST(KtqTable, AcceptsAnEmptyTable) {
  const ktq::ReadResult read = ktq::ReadTable(std::string(25, '#'));
  ASSERT_TRUE(read.table) << read.error;
  EXPECT_EQ(read.table->EntryCount(), 0u);
}

// One broken table and a fragment of the error it must cause. The name becomes part of the test
// name, so it has to be unique and made of letters and digits. The bytes are a std::string because
// some cases contain a zero byte.
struct MalformedCase {
  const char* name;
  std::string bytes;
  const char* errorPart;
};

class KtqTableMalformed : public testing::TestWithParam<MalformedCase> {};

TEST_P(KtqTableMalformed, IsRejectedWithAReason) {
  const ktq::ReadResult read = ktq::ReadTable(GetParam().bytes);
  EXPECT_FALSE(read.table);
  EXPECT_NE(read.error.find(GetParam().errorPart), std::string::npos) << read.error;
}

// The smallest valid entry. It is built from kGong, which must be defined above it, since these
// globals are initialized in order of definition.
const std::string kEntryA = std::string("\x01") + "a" + "\x01" + kGong;

// Each case breaks one rule and keeps the rest plausible. WordLengthIsALetter supplies all 194
// bytes that a length of 97 asks for, so the word is not short. CodeLengthZero passes an explicit
// size because a plain C string would end at the zero byte. In SeparatorAsLengthByte the '#' ends
// part a right after the code; the error must name that part, although the extra '#' also makes 27
// parts.
INSTANTIATE_TEST_SUITE_P(
    Cases, KtqTableMalformed,
    testing::Values(
        MalformedCase{"TooFewParts", kEntryA + std::string(24, '#'), "only 25 of 26 parts"},
        MalformedCase{"TooManyParts", kEntryA + std::string(26, '#'), "more than 26 parts"},
        MalformedCase{"CodeLengthZero", WithEmptyRest(std::string("\x00", 1) + "\x01" + kGong),
                      "code length 0"},
        MalformedCase{"CodeLengthFive",
                      WithEmptyRest("\x05"
                                    "aaaaa"
                                    "\x01" +
                                    kGong),
                      "code length 5"},
        MalformedCase{"UppercaseCode",
                      WithEmptyRest("\x02"
                                    "aB"
                                    "\x01" +
                                    kGong),
                      "not lowercase"},
        MalformedCase{"CodeInWrongPart",
                      WithEmptyRest("\x02"
                                    "ba"
                                    "\x01" +
                                    kGong),
                      "filed under 'a'"},
        MalformedCase{"OneLetterAfterLonger",
                      WithEmptyRest("\x02"
                                    "ab"
                                    "\x01" +
                                    kGong + kEntryA),
                      "one-letter code after"},
        MalformedCase{"WordLengthZero",
                      WithEmptyRest(std::string("\x01"
                                                "a") +
                                    '\0'),
                      "word length byte 0"},
        MalformedCase{"WordLengthIsALetter",
                      WithEmptyRest("\x01"
                                    "a"
                                    "a" +
                                    std::string(2 * 'a', '\xB0')),
                      "word length byte 97"},
        MalformedCase{"WordCutShort",
                      WithEmptyRest("\x01"
                                    "a"
                                    "\x02" +
                                    kGong),
                      "word cut short"},
        MalformedCase{"EntryCutShort",
                      WithEmptyRest(kEntryA + "\x02"
                                              "a"),
                      "entry cut short"},
        MalformedCase{"SingleByteCharacter",
                      WithEmptyRest("\x01"
                                    "a"
                                    "\x01"
                                    "hi"),
                      "not double-byte GBK"},
        MalformedCase{"TrailByte7F",
                      WithEmptyRest("\x01"
                                    "a"
                                    "\x01"
                                    "\xB0\x7F"),
                      "not double-byte GBK"},
        // A 35-character word would put '#' into its length byte and split the part.
        MalformedCase{"SeparatorAsLengthByte",
                      WithEmptyRest("\x01"
                                    "a"
                                    "#" +
                                    std::string(70, '\xB0')),
                      "part 'a'"}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

// The length has to fit one byte and must not be 0, '#' (35), an uppercase letter (65 to 90) or a
// lowercase letter (97 to 122). The cases sit on both sides of each boundary, up to 255, which
// fits, and 256, which does not.
TEST(KtqTable, StorableWordLengthsNeverLookLikeSeparatorOrLetter) {
  const struct {
    std::size_t characters;
    bool storable;
  } cases[] = {{0, false},   {1, true},   {4, true},   {34, true},  {35, false}, {36, true},
               {64, true},   {65, false}, {90, false}, {91, true},  {96, true},  {97, false},
               {122, false}, {123, true}, {255, true}, {256, false}};
  for (const auto& c : cases)
    EXPECT_EQ(ktq::IsStorableWordLength(c.characters), c.storable) << c.characters;
}

TEST(KtqTable, AppendEntryWritesTheEntryOrNothing) {
  std::string part;
  EXPECT_TRUE(ktq::AppendEntry(part, "ab", kGong + kHan));
  EXPECT_EQ(part, std::string("\x02"
                              "ab"
                              "\x02") +
                      kGong + kHan);

  // The first four have a bad code: empty, five letters, uppercase, a digit. The others have a bad
  // word: empty, one-byte characters, half a character, and 35 or 97 characters, whose length
  // bytes would be '#' and 'a'.
  const struct {
    const char* code;
    std::string word;
  } refused[] = {{"", kGong},
                 {"abcde", kGong},
                 {"aB", kGong},
                 {"a1", kGong},
                 {"a", ""},
                 {"a", "ab"},
                 {"a", "\xB0"},
                 {"a", std::string(70, '\xB0')},
                 {"a", std::string(2 * 97, '\xB0')}};
  for (const auto& r : refused) {
    // Starting from "x" exposes both a partly written entry and a cleared buffer.
    std::string untouched = "x";
    EXPECT_FALSE(ktq::AppendEntry(untouched, r.code, r.word)) << r.code << " " << r.word.size();
    EXPECT_EQ(untouched, "x");
  }
}

// Both bytes count: the lead must lie in A1 to F7 and the trail must be at least A1. All
// characters of a word have to pass, because BuildTable ranks the word as a whole.
TEST(KtqTable, Gb2312RangeSeparatesSimplifiedFromTheRestOfGbk) {
  const struct {
    std::string word;
    bool gb2312;
  } cases[] = {
      {kGong, true},
      {"\xA1\xA1", true},           // full-width space, a GB2312 symbol
      {"\xF7\xFE", true},           // last GB2312 code
      {"\x9C\xD4", false},          // lead below A1
      {"\xB6\x6D", false},          // trail below A1
      {"\xF8\xA1", false},          // lead above F7
      {kGong + "\x9D\x68", false},  // one non-GB2312 character spoils the word
      {"ab", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ktq::IsGb2312(c.word), c.gb2312) << c.word;
}

}  // namespace
