// Reading the root chart: the layout of a key line, and every fault a hand-edited chart can have.

#include <gtest/gtest.h>

#include "learn/root_chart.h"

namespace {

// A whole chart with one line replaced (or, with an empty replacement, left out).
std::string Chart(char replacedKey = 0, const std::string& replacement = {}) {
  std::string chart = "# comment\n\n";
  for (char letter : std::string("gfdsahjklmtrewqyuiopnbvcx")) {
    // The default 0 matches no letter, so Chart() gives all 25 key lines.
    if (letter == replacedKey) {
      if (!replacement.empty()) chart += replacement + "\n";
      continue;
    }
    chart += std::string(1, static_cast<char>(letter - 'a' + 'A')) + " | " +
             std::to_string(learn::StandardArea(letter)) + " | 名 | 简 | 甲 乙* | 口诀\n";
  }
  return chart;
}

TEST(RootChartTest, AKeyLineGivesItsFields) {
  // The replacement ends in a carriage return, which the mnemonic expected below no longer has.
  const learn::ChartRead read =
      learn::ParseRootChart(Chart('g', "G | 11 | 王 | 一 | 五 一 戋 龶* | 王旁青头戋（兼）五一\r"));
  ASSERT_TRUE(read.chart) << read.error;
  const learn::RootKey* g = read.chart->Key('G');
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->letter, 'g');
  EXPECT_EQ(g->area, 11);
  EXPECT_EQ(g->Region(), 1);
  EXPECT_EQ(g->keyName, "王");
  EXPECT_EQ(g->shortCode, "一");
  // A star after a root is dropped from its text and comes back as false: 龶* gives {"龶", false},
  // while the unstarred 五 gives {"五", true}.
  EXPECT_EQ(g->roots,
            (std::vector<learn::Root>{{"五", true}, {"一", true}, {"戋", true}, {"龶", false}}));
  EXPECT_EQ(g->mnemonic, "王旁青头戋（兼）五一");
  EXPECT_EQ(read.chart->Key('z'), nullptr);
  EXPECT_EQ(read.chart->Keys().size(), 25u);
}

TEST(RootChartTest, AreasFollowTheStandard) {
  const struct {
    char letter;
    int area;
  } cases[] = {{'g', 11}, {'a', 15}, {'h', 21}, {'m', 25}, {'t', 31}, {'q', 35},
               {'y', 41}, {'p', 45}, {'n', 51}, {'x', 55}, {'z', 0},  {'1', 0}};
  // Characters without a place in the chart, here z and the digit 1, have area 0.
  for (const auto& c : cases) EXPECT_EQ(learn::StandardArea(c.letter), c.area) << c.letter;
}

TEST(RootChartTest, AByteOrderMarkIsSkipped) {
  EXPECT_TRUE(learn::ParseRootChart("\xEF\xBB\xBF" + Chart()).chart);
}

TEST(RootChartTest, FaultsAreReportedWithTheirLine) {
  const struct {
    std::string chart;
    const char* error;
  } cases[] = {
      {Chart('g', "G | 11 | 王 | 一 | 五"), "第 3 行: 应有 6 栏，却有 5 栏"},
      {Chart('g', "G | 12 | 王 | 一 | 五 | 口诀"), "第 3 行: 区位 12 不是 G 键的区位"},
      {Chart('g', "GG | 11 | 王 | 一 | 五 | 口诀"), "第 3 行: 键位不是一个字母: GG"},
      {Chart('g', "Z | 11 | 王 | 一 | 五 | 口诀"), "第 3 行: Z 键没有字根"},
      {Chart('g', "F | 12 | 土 | 地 | 士 | 口诀"), "第 4 行: 键位重复: F"},
      {Chart('g', "G | 11 |  | 一 | 五 | 口诀"), "第 3 行: 缺少键名字或一级简码"},
      {Chart('g'), "字根表应有 25 个键，却有 24 个"},
      {"", "字根表应有 25 个键，却有 0 个"},
  };
  for (const auto& c : cases) {
    const learn::ChartRead read = learn::ParseRootChart(c.chart);
    EXPECT_FALSE(read.chart) << c.error;
    EXPECT_EQ(read.error, c.error);
  }
}

}  // namespace
