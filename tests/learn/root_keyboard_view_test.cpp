// The painted root keyboard over the shipped chart: its fonts, its colours, what a hint lights and
// repaints, the strip under the keys and the heat view.

#include "learn/root_keyboard_view.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QTest>

#include "learn/key_places.h"
#include "platform/files.h"

namespace {

QRect RectOf(const std::string& key) {
  const learn::KeyBox* box = learn::FindKey(key);
  return box ? QRect(box->x, box->y, box->width, box->height) : QRect();
}

class RootKeyboardViewTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    read_ = learn::ParseRootChart(files::ReadWhole(MOSUO_CHART_PATH).value_or(""));
  }
  void SetUp() override {
    ASSERT_TRUE(read_.chart) << read_.error;
    view_ = std::make_unique<RootKeyboardView>(*read_.chart, nullptr);
    view_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view_.get()));
  }
  QImage Picture() { return view_->grab().toImage(); }
  // Keys whose boxes the last paint touched.
  std::vector<std::string> RepaintedKeys() {
    QCoreApplication::processEvents();
    std::vector<std::string> keys;
    for (const learn::KeyBox& box : learn::KeyboardKeys())
      if (view_->LastPaintRegion().intersects(RectOf(box.key))) keys.push_back(box.key);
    std::sort(keys.begin(), keys.end());
    return keys;
  }
  void Hover(const std::string& key) {
    const QPoint at = RectOf(key).center();
    QMouseEvent move(QEvent::MouseMove, at, view_->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(view_.get(), &move);
  }

  static inline learn::ChartRead read_;
  std::unique_ptr<RootKeyboardView> view_;
};

// Every root is drawn from the window's own font: no root falls back to another font or to a box.
TEST_F(RootKeyboardViewTest, TheFontCoversEveryRoot) {
  QFont font(QStringLiteral("AR PL UMing CN"));
  font.setPixelSize(11);
  ASSERT_EQ(QFontInfo(font).family(), QStringLiteral("AR PL UMing CN"));
  const QFontMetrics metrics(font);
  for (const learn::RootKey& key : read_.chart->Keys()) {
    QStringList texts{QString::fromStdString(key.keyName), QString::fromStdString(key.mnemonic)};
    for (const learn::Root& root : key.roots) texts << QString::fromStdString(root.text);
    for (const QString& text : texts)
      for (char32_t c : text.toUcs4())
        EXPECT_TRUE(metrics.inFontUcs4(c)) << key.letter << ": U+" << std::hex << int(c);
  }
}

// A key has cells for eight roots besides its key name.
TEST_F(RootKeyboardViewTest, EveryRootHasACell) {
  for (const learn::RootKey& key : read_.chart->Keys())
    EXPECT_LE(key.roots.size(), 8u) << key.letter;
}

// The roots stay inside their key: the last rows inside its border show only the key's colour,
// so no root is cut by the border or runs into it.
TEST_F(RootKeyboardViewTest, RootsStayInsideTheirKey) {
  const QImage picture = Picture();
  for (const learn::RootKey& key : read_.chart->Keys()) {
    const QRect r = RectOf(std::string(1, key.letter));
    const QRgb fill = picture.pixel(r.left() + 27, r.top() + 5);
    int inked = 0;
    for (int y = r.bottom() - 3; y <= r.bottom() - 2; ++y)
      for (int x = r.left() + 6; x <= r.right() - 6; ++x) inked += picture.pixel(x, y) != fill;
    EXPECT_EQ(inked, 0) << key.letter << ": " << inked << " pixels of ink at the bottom border";
  }
}

TEST_F(RootKeyboardViewTest, KeysShowTheirRegionColours) {
  const QImage picture = Picture();
  const struct {
    const char* key;
    QRgb colour;
  } cases[] = {{"g", qRgb(246, 214, 214)}, {"a", qRgb(246, 214, 214)}, {"m", qRgb(212, 230, 247)},
               {"q", qRgb(214, 240, 206)}, {"p", qRgb(247, 236, 196)}, {"x", qRgb(232, 218, 244)},
               {"z", qRgb(240, 240, 240)}};
  for (const auto& c : cases) {
    const QRect r = RectOf(c.key);
    // Inside the border, below the letter, left of the roots.
    EXPECT_EQ(picture.pixel(r.left() + 27, r.top() + 5), c.colour) << c.key;
  }
}

TEST_F(RootKeyboardViewTest, LightingRepaintsOnlyTheKeysThatChange) {
  RepaintedKeys();
  view_->SetLit("我", learn::KeyHint{"q", "trnt", {"q", "space"}});
  EXPECT_EQ(RepaintedKeys(), (std::vector<std::string>{"q", "space"}));
  EXPECT_TRUE(view_->LastPaintRegion().contains(QPoint(10, learn::kStripTop + 5)));
  view_->SetLit("们", learn::KeyHint{"wu", "wun", {"w", "u", "space"}});
  // q→w, space→u, and space anew: at most six keys for any two hints.
  EXPECT_EQ(RepaintedKeys(), (std::vector<std::string>{"q", "space", "u", "w"}));
  view_->SetLit("们", learn::KeyHint{"wu", "wun", {"w", "u", "space"}});
  EXPECT_EQ(RepaintedKeys(), (std::vector<std::string>{}));  // the same hint: only the strip
  view_->SetLit({}, std::nullopt);
  EXPECT_EQ(RepaintedKeys(), (std::vector<std::string>{"space", "u", "w"}));
  EXPECT_TRUE(view_->Lit().empty());
}

TEST_F(RootKeyboardViewTest, LitKeysAreFramedAndNumberedInOrder) {
  const QImage before = Picture();
  view_->SetLit("我", learn::KeyHint{"q", "trnt", {"q", "space"}});
  QCoreApplication::processEvents();
  const QImage after = Picture();
  const QRect q = RectOf("q");
  EXPECT_EQ(after.pixel(q.left() + 2, q.center().y()), qRgb(255, 140, 0));  // the frame
  EXPECT_NE(before.pixel(q.left() + 2, q.center().y()), qRgb(255, 140, 0));
  // The order mark's disc in the top right corner.
  EXPECT_EQ(after.pixel(q.right() - 12, q.top() + 9), qRgb(255, 140, 0));
  const QRect w = RectOf("w");
  EXPECT_EQ(after.copy(w), before.copy(w));  // an unlit key is as it was
  EXPECT_EQ(view_->StripLines().front(), QStringLiteral("下一字 我：Q 空格"));
}

TEST_F(RootKeyboardViewTest, TheStripShowsTheMnemonicOfTheKeyUnderThePointer) {
  EXPECT_EQ(view_->StripLines(), QStringList{QStringLiteral("指向一个键，看它的字根助记词")});
  Hover("g");
  EXPECT_EQ(view_->HoveredKey(), QStringLiteral("g"));
  EXPECT_EQ(view_->StripLines(), QStringList{QStringLiteral("G 11：王旁青头戋（兼）五一")});
  Hover("space");
  EXPECT_EQ(view_->StripLines(), QStringList{QStringLiteral("指向一个键，看它的字根助记词")});
  // With nothing under the pointer, a hint shows the mnemonic of its first key.
  view_->SetLit("我", learn::KeyHint{"q", "trnt", {"q", "space"}});
  EXPECT_EQ(view_->StripLines().at(1).left(5), QStringLiteral("Q 35："));
}

TEST_F(RootKeyboardViewTest, TheHeatViewColoursKeysByTheirErrors) {
  learn::HeatMap heat;
  heat.letters = 200;
  heat.tests = 3;
  heat.keys['g' - 'a'] = {40, 10, 40 * 250, 40};  // a quarter wrong: full red
  heat.keys['f' - 'a'] = {40, 0, 40 * 180, 40};
  view_->SetHeat(heat);
  QCoreApplication::processEvents();
  const QImage picture = Picture();
  const QRect g = RectOf("g"), f = RectOf("f"), h = RectOf("h");
  EXPECT_EQ(picture.pixel(g.left() + 27, g.top() + 5), qRgb(255, 55, 55));
  EXPECT_EQ(picture.pixel(f.left() + 27, f.top() + 5), qRgb(255, 255, 255));
  EXPECT_EQ(picture.pixel(h.left() + 27, h.top() + 5), qRgb(235, 235, 235));  // no presses
  Hover("g");
  EXPECT_EQ(view_->StripLines(),
            QStringList{QStringLiteral("G 王：错 10/40 次（25%），平均 250 毫秒")});
}

TEST_F(RootKeyboardViewTest, TheHeatViewNamesTheKeysPressedInsteadOfTheHoveredOne) {
  learn::HeatMap heat;
  heat.letters = 200;
  heat.tests = 3;
  heat.keys['k' - 'a'] = {20, 6, 0, 0};
  heat.confusions = {{'k', 'a', 1}, {'k', 'j', 4}, {'k', 'l', 1}, {'k', 'i', 2}, {'j', 'k', 9}};
  view_->SetHeat(heat);
  Hover("k");
  EXPECT_EQ(view_->StripLines(),
            (QStringList{QStringLiteral("K 口：错 6/20 次（30%），平均 0 毫秒"),
                         QStringLiteral("常打成：J 4 次、I 2 次、A 1 次")}));
  Hover("g");  // never confused
  EXPECT_EQ(view_->StripLines().size(), 1);
}

TEST_F(RootKeyboardViewTest, TheHeatViewSaysWhenThereIsTooLittleDetail) {
  learn::HeatMap heat;
  heat.letters = 99;
  heat.tests = 2;
  heat.keys['g' - 'a'] = {40, 10, 0, 0};
  view_->SetHeat(heat);
  QCoreApplication::processEvents();
  EXPECT_EQ(view_->StripLines(),
            QStringList{QStringLiteral(
                "热度要有更多数据：最近 2 次中文测试只有 99 个编码字母，至少要 100 个")});
  const QRect g = RectOf("g");
  EXPECT_EQ(Picture().pixel(g.left() + 27, g.top() + 5), qRgb(235, 235, 235));
}

TEST(KeyPlacesTest, DockBelowOrAbove) {
  const struct {
    int ownerTop, ownerHeight, height, screenBottom;
    learn::Place place;
  } cases[] = {
      {50, 400, 280, 1000, {10, 450}},   // room below
      {600, 400, 280, 1000, {10, 320}},  // none below: above
      {100, 800, 280, 1000, {10, 0}},    // none either way: at the screen's top
  };
  for (const auto& c : cases)
    EXPECT_EQ(learn::DockBelow(10, c.ownerTop, c.ownerHeight, c.height, 0, c.screenBottom), c.place)
        << c.ownerTop;
}

TEST(KeyPlacesTest, OnOpeningTheOwnerMakesRoomWhereNeitherSideHasIt) {
  const struct {
    int ownerTop, ownerHeight, height, screenBottom, newTop;
  } cases[] = {
      {50, 429, 325, 768, 14},    // neither side: up until the window fits below
      {10, 429, 325, 768, 10},    // room below
      {400, 429, 325, 768, 400},  // room above
      {50, 600, 325, 768, 0},     // too tall for both: at the screen's top
  };
  for (const auto& c : cases)
    EXPECT_EQ(learn::OwnerTopForRoom(c.ownerTop, c.ownerHeight, c.height, 0, c.screenBottom),
              c.newTop)
        << c.ownerTop;
}

TEST(KeyPlacesTest, KeysInQwertyRows) {
  EXPECT_LT(RectOf("q").x(), RectOf("w").x());
  EXPECT_LT(RectOf("q").y(), RectOf("a").y());
  EXPECT_LT(RectOf("a").y(), RectOf("z").y());
  EXPECT_LT(RectOf("q").x(), RectOf("a").x());  // each row a little to the right
  EXPECT_EQ(learn::KeyAt(RectOf("k").center().x(), RectOf("k").center().y())->key, "k");
  EXPECT_EQ(learn::KeyAt(0, 0), nullptr);
  EXPECT_EQ(learn::KeyboardKeys().size(), 26u + 5u + 1u);
}

}  // namespace
