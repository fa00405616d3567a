/*
 * Feeds small dictionary texts to ktq::ReadDictSource and checks the rows or the error text that
 * come back. A text is a header ending in "...", which may name the column order, followed by
 * tab-separated rows. Rows turns a successful read into plain values, so one comparison covers
 * word, code, weight and source line.
 */
#include "data/wubi/dict_source.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Row {
  std::string word, code;
  double weight;
  std::size_t line;
  bool operator==(const Row&) const = default;
};

std::vector<Row> Rows(const ktq::SourceReadResult& read) {
  std::vector<Row> rows;
  for (const auto& r : read.rows) rows.push_back({r.word, r.code, r.weight, r.line});
  return rows;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Row's namespace; a
// failed comparison then prints 工/a/99@12.
void PrintTo(const Row& r, std::ostream* os) {
  *os << r.word << "/" << r.code << "/" << r.weight << "@" << r.line;
}

TEST(DictSource, FollowsTheHeaderColumnOrderAndSkipsCommentsAndBlankLines) {
  const ktq::SourceReadResult read = ktq::ReadDictSource(
      "# columns: text, code (a comment, not the key)\n"
      "---\n"
      "name: test\n"
      "columns:\n"
      "  - code\n"
      "  - weight\n"
      "  - text\n"
      "encoder:\n"
      "  - text\n"
      "...\n"
      "\n"
      "a\t99\t工\n"
      "#a\t98\t戈\n"
      "   \n"
      "icy\t131000000\t汉\textra\n");
  ASSERT_EQ(read.error, "");
  EXPECT_EQ(Rows(read), (std::vector<Row>{{"工", "a", 99, 12}, {"汉", "icy", 131000000, 15}}));
}

// "many" and "nan" both read as 0; a stored NaN would not even equal itself. 孤 has no code, so it
// yields no row and is counted in rowsWithoutCode.
TEST(DictSource, ReadsWeightsAsTheyComeAndMissingOnesAsZero) {
  const ktq::SourceReadResult read = ktq::ReadDictSource(
      "---\ncolumns: [text, code, weight]\n...\n"
      "的\tr\t4220000000\n"
      "χ\tzzxx\t450.5\n"
      "乙\tnnll\n"
      "乙\tnnll\tmany\n"
      "乙\tnnll\tnan\n"
      "孤\n");
  ASSERT_EQ(read.error, "");
  EXPECT_EQ(Rows(read), (std::vector<Row>{{"的", "r", 4220000000.0, 4},
                                          {"χ", "zzxx", 450.5, 5},
                                          {"乙", "nnll", 0, 6},
                                          {"乙", "nnll", 0, 7},
                                          {"乙", "nnll", 0, 8}}));
  EXPECT_EQ(read.rowsWithoutCode, 1u);
}

// The carriage return has to be stripped, or the last row's code would be "icy\r".
TEST(DictSource, DefaultsToTextCodeWeightAndAcceptsCrLf) {
  const ktq::SourceReadResult read =
      ktq::ReadDictSource("---\r\nname: x\r\n...\r\n工\ta\t7\r\n汉\ticy\r\n");
  ASSERT_EQ(read.error, "");
  EXPECT_EQ(Rows(read), (std::vector<Row>{{"工", "a", 7, 4}, {"汉", "icy", 0, 5}}));
}

TEST(DictSource, RejectsWhatIsNotADictionary) {
  const struct {
    const char* text;
    const char* errorPart;
  } cases[] = {
      {"工\ta\t1\n", "\"...\""},
      {"---\ncolumns:\n  - text\n  - code\n", "\"...\""},
      {"---\ncolumns:\n  - text\n  - weight\n...\n工\t1\n", "\"code\""},
      {"---\ncolumns: [code, weight]\n...\n", "\"text\""},
  };
  for (const auto& c : cases) {
    const ktq::SourceReadResult read = ktq::ReadDictSource(c.text);
    EXPECT_NE(read.error.find(c.errorPart), std::string::npos) << c.text << " -> " << read.error;
    EXPECT_TRUE(read.rows.empty());
  }
}

}  // namespace
