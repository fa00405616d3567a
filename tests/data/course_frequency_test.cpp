// The course's frequency lists as the build ranks them from the dictionary's weights.

#include "data/wubi/course_frequency.h"

#include <gtest/gtest.h>

#include "tests/support/gbk_text.h"

namespace {

ktq::SourceRow Row(const char* word, const char* code, double weight) {
  return {word, code, weight, 0};
}

TEST(CourseFrequency, RanksByTheHighestWeightOfEachWord) {
  const std::vector<ktq::SourceRow> rows = {
      Row("上", "h", 7),      Row("上", "hhgg", 50),  // the full code carries the real weight
      Row("的", "r", 40),     Row("的", "rqyy", 40),  // counted once
      Row("溤", "icy", 99),                           // outside GB2312
      Row("〇", "zz", 99),                            // a symbol code
      Row("子", "bb", 5),     Row("了", "bb", 5),     // equal weights keep the source's order
      Row("我们", "trwu", 8), Row("中国", "khlg", 9),
      Row("T恤", "ttnt", 99), Row("恭恭敬敬", "aaaa", 99),  // not two characters
      Row("工", "aaaa", 1),   Row("人", "w", 2)};
  struct Case {
    std::size_t chars, words;
    const char* rankedChars;
    const char* rankedWords;
  } cases[] = {
      {10, 10, "上的子了人工", "中国我们"},
      {3, 1, "上的子", "中国"},
      {0, 0, "", ""},
  };
  for (const Case& c : cases) {
    const ktq::FrequencyLists lists = ktq::RankByWeight(rows, c.chars, c.words);
    EXPECT_EQ(lists.chars, G(c.rankedChars)) << gbk::ToUtf8(lists.chars);
    EXPECT_EQ(lists.words, G(c.rankedWords)) << gbk::ToUtf8(lists.words);
  }
}

// The generated source holds the bytes escaped, so it compiles under any source charset.
TEST(CourseFrequency, SourceHoldsTheListsAsEscapedBytes) {
  const std::string source = ktq::FrequencySource({G("上的"), G("中国")});
  EXPECT_NE(source.find("\"\\xC9\\xCF\\xB5\\xC4\""), std::string::npos) << source;
  EXPECT_NE(source.find("\"\\xD6\\xD0\\xB9\\xFA\""), std::string::npos) << source;
  EXPECT_NE(source.find("CourseCharsByFrequency()"), std::string::npos);
  for (char c : source) ASSERT_LT(static_cast<unsigned char>(c), 0x80u);
}

}  // namespace
