// "错因" in the character report, from tests diagnosed against the shipped code table.

#include "learn/cause_report.h"

#include <gtest/gtest.h>

#include "tests/learn/shipped_table.h"

namespace {

using learn::Cause;

// Checks how typing errors are gathered into a report by cause and then put into words. The tests
// build their records by hand, and either Diagnosed fills in causes and key confusions from the
// shipped table or the test sets them itself; BuildCauseReport then counts them, and
// CauseReportHtml writes the section. Chinese and English tests are counted apart. The list of
// tests runs from the oldest to the newest, which decides the order of the examples.
class CauseReportTest : public ShippedTableTest {
 protected:
  static std::vector<records::TestDetail> Diagnosed(std::vector<records::TestDetail> tests) {
    learn::DiagnoseOlder(tests, table_);
    return tests;
  }
};

records::TestDetail Chinese(std::vector<records::CharDetail> chars) {
  records::TestDetail test;
  test.chars = std::move(chars);
  return test;
}

// Pairs the two texts byte by byte, so both should be ASCII and of equal length. Each character's
// keys are just what was typed.
records::TestDetail English(const std::string& expected, const std::string& typed) {
  records::TestDetail test;
  test.chinese = false;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    records::CharDetail c;
    c.expected = expected.substr(i, 1);
    c.typed = typed.substr(i, 1);
    c.right = c.expected == c.typed;
    c.keys = c.typed;
    test.chars.push_back(c);
  }
  return test;
}

TEST_F(CauseReportTest, CountsEachCauseWithTwoExamplesOfDifferentCharacters) {
  const learn::CauseReport report = learn::BuildCauseReport(
      Diagnosed({
          Chinese({Committed("中", "jhk ", "jhk", "申"), Committed("中", "khj ", "khj", "踢")}),
          Chinese({Committed("中", "jhk ", "jhk", "申"), Committed("它", "pxb2", "pxb", "宆"),
                   Committed("是", "jghi", "jghi", "师"), Committed("中", "ahk ", "ahk", "苫")}),
          English("as Ab", "ad ab"),
      }),
      table_);
  ASSERT_EQ(report.chinese.size(), 4u);
  // In the order of precedence.
  EXPECT_EQ(report.chinese[0].cause, Cause::Choice);
  // The code is right up to its end: 是 is jghu but was typed jghi, and 中 is khk but was typed khj.
  EXPECT_EQ(report.chinese[1].cause, Cause::LastKey);
  // 中 typed jhk for khk, in two tests: the wrong first key j lies next to k. With ahk the wrong
  // key is far away, which makes it a Key error.
  EXPECT_EQ(report.chinese[2].cause, Cause::Neighbour);
  EXPECT_EQ(report.chinese[3].cause, Cause::Key);
  EXPECT_EQ(report.chinese[0].examples,
            (std::vector<learn::CauseExample>{{G("它"), "pxb 2", G("宆"), "pxb 空格"}}));
  // Two last keys, of two characters, the newest test first.
  EXPECT_EQ(report.chinese[1].count, 2);
  EXPECT_EQ(report.chinese[1].examples,
            (std::vector<learn::CauseExample>{{G("是"), "jghi", G("师"), "jghu"},
                                              {G("中"), "khj 空格", G("踢"), "khk"}}));
  // The same character twice is one example.
  EXPECT_EQ(report.chinese[2].count, 2);
  ASSERT_EQ(report.chinese[2].examples.size(), 1u);
  EXPECT_EQ(report.chinese[2].examples[0].right, "khk");

  ASSERT_EQ(report.english.size(), 2u);
  EXPECT_EQ(report.english[0].cause, Cause::Neighbour);  // s as d
  EXPECT_EQ(report.english[1].cause, Cause::Case);       // A as a
  EXPECT_EQ(report.english[1].examples[0].keys, "a");

  // k as j three times (twice a neighbour, once a last key), k as a once, u as i once.
  const std::vector<records::KeyConfusion> chinese = {{'k', 'j', 3}, {'k', 'a', 1}, {'u', 'i', 1}};
  EXPECT_EQ(report.chineseConfusions, chinese);
  // Pairs with equal counts follow the order of their characters, and 'A' sorts before 's'.
  const std::vector<records::KeyConfusion> english = {{'A', 'a', 1}, {'s', 'd', 1}};
  EXPECT_EQ(report.englishConfusions, english);
}

TEST_F(CauseReportTest, ATestDiagnosedWhenSavedKeepsItsCauses) {
  records::TestDetail test = Chinese({Committed("中", "jhk ", "jhk", "申")});
  // With this flag set, diagnosis leaves the test alone. These keys would otherwise count as a
  // neighbour error with k as j, so the planted split and the x and y pair can only come from the
  // record.
  test.diagnosed = true;
  test.chars[0].cause = "split";
  test.confusions = {{'x', 'y', 4}};
  const learn::CauseReport report = learn::BuildCauseReport(Diagnosed({test}), table_);
  ASSERT_EQ(report.chinese.size(), 1u);
  EXPECT_EQ(report.chinese[0].cause, Cause::Split);
  EXPECT_EQ(report.chineseConfusions, (std::vector<records::KeyConfusion>{{'x', 'y', 4}}));
}

TEST_F(CauseReportTest, KeepsTheMostConfusedKeys) {
  records::TestDetail test;
  // Gives z typed as a once, as b twice and so on up to g seven times. The report keeps the
  // largest counts, 7 down to 3, so a and b drop out.
  for (char typed = 'a'; typed <= 'g'; ++typed)
    test.confusions.push_back({'z', typed, typed - 'a' + 1});
  test.diagnosed = true;
  const learn::CauseReport report = learn::BuildCauseReport({test}, table_);
  ASSERT_EQ(report.chineseConfusions.size(), learn::CauseReport::kTopConfusions);
  EXPECT_EQ(report.chineseConfusions.front(), (records::KeyConfusion{'z', 'g', 7}));
  EXPECT_EQ(report.chineseConfusions.back(), (records::KeyConfusion{'z', 'c', 3}));
}

TEST_F(CauseReportTest, TheSectionSaysItInWords) {
  const learn::CauseReport report = learn::BuildCauseReport(
      Diagnosed(
          {Chinese({Committed("中", "jhk ", "jhk", "申"), Committed("中", "khj ", "khj", "踢")}),
           English("a <", "a ,")}),
      table_);
  const std::string html = learn::CauseReportHtml(report);
  // The last text shows that characters are escaped for HTML. Typing a comma for < counts as a
  // Shift error, since the two share a key.
  for (const char* text : {"<h4>错因</h4>", "手误（按到旁边的键）", "末码（识别码或末根）错",
                           "<b>中</b> jhk 空格→申，应为 khk", "把 k 打成 j：2 次",
                           "大小写（Shift）", "<b>&lt;</b> 打成 ,"})
    EXPECT_NE(html.find(text), std::string::npos) << text << "\n" << html;
  EXPECT_EQ(learn::ConfusionWords({'l', 'k', 12}), "把 l 打成 k：12 次");
  // A blank would be invisible in the sentence, so it is written as a word.
  EXPECT_EQ(learn::ConfusionWords({' ', 'b', 1}), "把 空格 打成 b：1 次");
  EXPECT_NE(learn::CauseReportHtml({}).find("暂无"), std::string::npos);
}

}  // namespace
