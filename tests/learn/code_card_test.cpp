// The code cards of the weak-character drill, from the shipped table and root chart, and the
// dialog that shows them until a key is pressed.

#include "learn/code_card.h"

#include <gtest/gtest.h>

#include <QTest>

#include "learn/code_cards_window.h"
#include "tests/learn/shipped_table.h"

namespace {

class CodeCardTest : public ShippedTableTest {
 protected:
  static void SetUpTestSuite() {
    ShippedTableTest::SetUpTestSuite();
    chart_ = learn::ReadRootChart(MOSUO_CHART_PATH);
  }
  void SetUp() override {
    ShippedTableTest::SetUp();
    ASSERT_TRUE(chart_.chart) << chart_.error;
  }
  static inline learn::ChartRead chart_;
};

records::CharDetail Wrong(const char* expected, const char* cause) {
  records::CharDetail c = Committed(expected, "a ", "a", "工");
  c.cause = cause;
  return c;
}

records::TestDetail Detail(std::vector<records::CharDetail> chars) {
  records::TestDetail test;
  test.chars = std::move(chars);
  test.diagnosed = true;
  return test;
}

const std::vector<records::TestDetail> kTests = {
    Detail({Wrong("中", "key"), Wrong("它", "split"), Wrong("的", "neighbour")}),
    Detail({Wrong("是", "last-key"), Wrong("中", "key"), Wrong("白", "choice"), Wrong("人", "swap"),
            Wrong("我", "long-way")}),
};

TEST_F(CodeCardTest, CardsAreForKeysSplitsAndLastKeysMostErrorsFirst) {
  const std::vector<learn::CodeCard> cards = learn::CodeCards(kTests, table_, &*chart_.chart);
  ASSERT_EQ(cards.size(), 3u);
  // 中 twice; then 是 and 它 once each, the latest first.
  EXPECT_EQ(cards[0].ch, G("中"));
  EXPECT_EQ(cards[0].errors, 2);
  EXPECT_EQ(cards[1].ch, G("是"));
  EXPECT_EQ(cards[2].ch, G("它"));
  // Each card has the full code, not the short one, and each letter's key from the chart.
  EXPECT_EQ(CodeCardsDialog::CardLines(cards[0]),
            (QStringList{"中 khk", "K 口 川", "H 目 上止卜虍丨龰⺊", "K 口 川"}));
  EXPECT_EQ(CodeCardsDialog::CardLines(cards[2]),
            (QStringList{"它 pxb", "P 之 宀冖辶廴礻衤", "X 纟 幺弓匕", "B 子 孑耳了也凵卩阝"}));
  EXPECT_EQ(cards[1].fullCode, "jghu");
}

TEST_F(CodeCardTest, WithoutAChartTheCardsStillHaveTheirCodes) {
  const std::vector<learn::CodeCard> cards = learn::CodeCards(kTests, table_, nullptr);
  ASSERT_EQ(cards.size(), 3u);
  EXPECT_EQ(CodeCardsDialog::CardLines(cards[0]), (QStringList{"中 khk", "K", "H", "K"}));
}

TEST_F(CodeCardTest, AtMostSixCardsAndNoneForCharactersTheTableCannotType) {
  std::vector<records::CharDetail> chars;
  for (const char* ch : {"一", "二", "三", "四", "五", "六", "七", "八"})
    chars.push_back(Wrong(ch, "key"));
  records::CharDetail ascii = Wrong("中", "key");
  ascii.expected = "ab";  // no GBK character the table has
  chars.push_back(ascii);
  const auto cards = learn::CodeCards({Detail(chars)}, table_, &*chart_.chart);
  EXPECT_EQ(cards.size(), learn::kMostCards);
  EXPECT_EQ(cards.front().ch, G("八"));  // as many errors each: the latest first
  EXPECT_TRUE(learn::CodeCards({Detail({Wrong("的", "neighbour")})}, table_, nullptr).empty());
}

TEST_F(CodeCardTest, TheDialogGoesAtAKeyButNotAtAModifierAlone) {
  const struct {
    Qt::Key key;
    bool closes;
  } cases[] = {{Qt::Key_Shift, false}, {Qt::Key_Control, false}, {Qt::Key_Space, true},
               {Qt::Key_A, true},      {Qt::Key_Escape, true},   {Qt::Key_Return, true}};
  for (const auto& c : cases) {
    CodeCardsDialog dialog(learn::CodeCards(kTests, table_, &*chart_.chart), nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, c.key);
    EXPECT_EQ(dialog.isVisible(), !c.closes) << c.key;
    if (c.closes) {
      EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.key;
    }
  }
}

}  // namespace
