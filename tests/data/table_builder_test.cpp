/*
 * Runs dictionary text through ReadDictSource and BuildTable, then compares the resulting bytes or
 * reads them back with ReadTable. This covers which rows are dropped, how each drop is counted,
 * and the order of words that share a code.
 */
#include "data/wubi/table_builder.h"

#include <gtest/gtest.h>

#include "data/wubi/ktq_table.h"
#include "tests/data/tiny_dict.h"

namespace {

ktq::BuildResult BuildFrom(const char* dict) {
  const ktq::SourceReadResult read = ktq::ReadDictSource(dict);
  EXPECT_EQ(read.error, "");
  return ktq::BuildTable(read.rows);
}

TEST(TableBuilder, TinyDictionaryGivesTheExactTable) {
  const ktq::BuildResult built = BuildFrom(wubi_test::kTinyDict);
  EXPECT_EQ(built.table, wubi_test::TinyTable());
  // The counters account for all 16 rows read: 9 kept, 2 not GBK, 2 with a bad code, 2 symbol
  // codes and 1 duplicate.
  EXPECT_EQ(built.stats.entries, 9u);
  EXPECT_EQ(built.stats.notGbk, 2u);  // 㠭 and T恤
  EXPECT_EQ(built.stats.badCode, 2u);
  EXPECT_EQ(built.stats.symbolCode, 2u);
  EXPECT_EQ(built.stats.duplicates, 1u);
  EXPECT_TRUE(ktq::ReadTable(built.table).table);
}

TEST(TableBuilder, SimplifiedFirstThenEachGroupByWeightKeepingTiesInSourceOrder) {
  // 溤 and 漢 lie outside GB2312; 汉, 汗 and 汁 inside.
  const ktq::BuildResult built = BuildFrom(
      "---\n...\n"
      "溤\tabc\t900\n"
      "汗\tabc\t10\n"
      "漢\tabc\t950\n"
      "汉\tabc\t20\n"
      "汁\tabc\t10\n");
  const ktq::ReadResult read = ktq::ReadTable(built.table);
  ASSERT_TRUE(read.table) << read.error;
  std::vector<std::string> words;
  for (std::string_view w : read.table->Lookup("abc")) words.emplace_back(w);
  // 汉 (20) leads, then 汗 and 汁 (10 each) in source order. 漢 (950) and 溤 (900) follow despite their
  // higher weights, because the GB2312 group comes first.
  EXPECT_EQ(words,
            (std::vector<std::string>{"\xBA\xBA", "\xBA\xB9", "\xD6\xAD", "\x9D\x68", "\x9C\xD4"}));
}

TEST(TableBuilder, LeavesOutWordsTheLengthByteCannotCarry) {
  std::string dict = "---\n...\n";
  // Lengths 35 and 97 would be stored as '#' and 'a', so those two words are dropped. The weight
  // equals the length, which puts 36 before 34.
  for (int characters : {34, 35, 36, 97}) {
    for (int i = 0; i < characters; ++i) dict += "一";
    dict += "\tgggg\t" + std::to_string(characters) + "\n";
  }
  const ktq::BuildResult built = BuildFrom(dict.c_str());
  EXPECT_EQ(built.stats.tooLong, 2u);
  const ktq::ReadResult read = ktq::ReadTable(built.table);
  ASSERT_TRUE(read.table) << read.error;
  std::vector<std::size_t> lengths;
  for (std::string_view w : read.table->Lookup("gggg")) lengths.push_back(w.size() / 2);
  EXPECT_EQ(lengths, (std::vector<std::size_t>{36, 34}));
}

// The builder reports no error for this; the converter program is what refuses such input with "no
// usable entries".
TEST(TableBuilder, NoUsableRowGivesAnEmptyTableOfSeparators) {
  const ktq::BuildResult built = BuildFrom("---\n...\n⒈\tzzd\t1\n");
  EXPECT_EQ(built.stats.entries, 0u);
  EXPECT_EQ(built.table, std::string(25, '#'));
}

}  // namespace
