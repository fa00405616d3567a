#include "ime/byte_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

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
