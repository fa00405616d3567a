#include "ime/byte_search.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

// The standard search is the reference: every text length around the 16-byte blocks, every
// start, patterns that occur, overlap, straddle a block end or do not occur at all.
TEST(FindBytes, AnswersAsTheStandardSearch) {
  std::mt19937 random(7);
  const std::string alphabet(
      "\x01\x04"
      "ab\xB9",
      5);
  auto randomText = [&](std::size_t size) {
    std::string text;
    for (std::size_t i = 0; i < size; ++i) text += alphabet[random() % alphabet.size()];
    return text;
  };
  for (std::size_t size = 0; size <= 70; ++size) {
    for (int round = 0; round < 20; ++round) {
      std::string text = randomText(size);
      std::string pattern = randomText(random() % 6);
      if (round % 2 == 0 && size > 0) {  // a piece of the text itself
        std::size_t at = random() % size;
        pattern = text.substr(at, random() % 6);
      }
      for (std::size_t from = 0; from <= size + 1; ++from) {
        ASSERT_EQ(FindBytes(text, pattern, from), std::string_view(text).find(pattern, from))
            << "size " << size << " from " << from << " pattern length " << pattern.size();
      }
    }
  }
}

TEST(FindBytes, FindsAMatchThatEndsTheText) {
  std::string text(40, 'x');
  text +=
      "\x04"
      "tyyw";
  EXPECT_EQ(FindBytes(text,
                      "\x04"
                      "tyyw",
                      0),
            40u);
  EXPECT_EQ(FindBytes(text,
                      "\x04"
                      "tyyw",
                      41),
            std::string_view::npos);
}

}  // namespace

namespace {

// The index against the plain search, on random texts rich in the lead byte (also at the very end
// and next to itself) and on the shipped code table, for every start around each place.
void ExpectIndexAnswersAsTheSearch(const std::string& text, const std::vector<std::string>& pairs) {
  const LeadByteIndex index(text, '\x01');
  for (const std::string& pair : pairs) {
    const std::string pattern = '\x01' + pair;
    std::size_t from = 0;
    for (;;) {
      const std::size_t expected = FindBytes(text, pattern, from);
      ASSERT_EQ(index.Find(pair[0], pair[1], from), expected)
          << "pattern " << static_cast<int>(static_cast<unsigned char>(pair[0])) << ","
          << static_cast<int>(static_cast<unsigned char>(pair[1])) << " from " << from;
      if (expected == std::string_view::npos) break;
      // At each match and just before it.
      EXPECT_EQ(index.Find(pair[0], pair[1], expected), expected);
      if (expected > 0) {
        EXPECT_EQ(index.Find(pair[0], pair[1], expected - 1),
                  FindBytes(text, pattern, expected - 1));
      }
      from = expected + 1;
    }
  }
}

TEST(LeadByteIndex, AnswersAsTheSearchOnRandomTexts) {
  std::mt19937 random(11);
  const std::string alphabet(
      "\x01\x01\x02"
      "ab\xB9\xFE",
      7);
  std::vector<std::string> pairs;
  for (char a : alphabet)
    for (char b : alphabet) pairs.push_back(std::string{a, b});
  for (std::size_t size = 0; size <= 40; ++size) {
    for (int round = 0; round < 10; ++round) {
      std::string text;
      for (std::size_t i = 0; i < size; ++i) text += alphabet[random() % alphabet.size()];
      ExpectIndexAnswersAsTheSearch(text, pairs);
    }
  }
}

TEST(LeadByteIndex, AnswersAsTheSearchOnTheCodeTable) {
  std::ifstream in(MOSUO_CODE_TABLE, std::ios::binary);
  ASSERT_TRUE(in) << MOSUO_CODE_TABLE;
  const std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(table.size(), 100000u);
  std::vector<std::string> pairs = {
      "\xD6\xD0", "\xB9\xFA", "\xC8\xCB", "\xB0\xA1", "\xFE\xFE", "ab", std::string("\0\0", 2)};
  // Every one-character word the table holds, sampled.
  for (std::size_t at = table.find('\x01'); at != std::string::npos && at + 2 < table.size();
       at = table.find('\x01', at + 4001))
    pairs.push_back(table.substr(at + 1, 2));
  ExpectIndexAnswersAsTheSearch(table, pairs);
}

TEST(LeadByteIndex, FindsNothingPastTheEndOrInATextTooShort) {
  const std::string text("ab\x01\xD6\xD0", 5);
  const LeadByteIndex index(text, '\x01');
  EXPECT_EQ(index.Find('\xD6', '\xD0', 0), 2u);
  EXPECT_EQ(index.Find('\xD6', '\xD0', 3), std::string_view::npos);
  EXPECT_EQ(index.Find('\xD6', '\xD0', 1000), std::string_view::npos);
  const std::string cut("ab\x01\xD6", 4);  // the lead has one byte after it
  EXPECT_EQ(LeadByteIndex(cut, '\x01').Find('\xD6', '\0', 0), std::string_view::npos);
  EXPECT_EQ(LeadByteIndex("", '\x01').Find('a', 'b', 0), std::string_view::npos);
}

}  // namespace
