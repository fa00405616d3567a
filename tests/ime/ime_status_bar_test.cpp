/*
 * Drives the status bar with a real engine over a fake host and checks what its labels and
 * candidate area show. Mouse presses on the two switch labels go through the bar to the engine,
 * and the labels follow without further calls. Keys are handed straight to the engine instead, so
 * the test calls Refresh() before it looks at the bar.
 */
#include "ime/ime_status_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

#include "ime/wubi_engine.h"
#include "tests/ime/fake_ime_host.h"

namespace {

// Whether any pixel of the widget differs from white: something was drawn on it.
bool HasInk(QWidget* widget) {
  // grab() paints the widget into a pixmap, so other windows covering it don't matter.
  QImage image = widget->grab().toImage();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
  return false;
}

TEST(ImeStatusBar, PressesOnTheSwitchesToggleTheModes) {
  FakeImeHost host;
  WubiEngine engine(host);
  ImeStatusBar bar(engine);
  bar.show();
  auto* mode = bar.findChild<QLabel*>("imeModeButton");
  auto* punctuation = bar.findChild<QLabel*>("punctuationModeButton");
  ASSERT_NE(mode, nullptr);
  ASSERT_NE(punctuation, nullptr);
  EXPECT_EQ(mode->text(), QStringLiteral("五笔"));
  EXPECT_EQ(mode->geometry(), QRect(155, 1, 33, 21));

  // Only the left button switches: after a right press the mode is still Wubi.
  QTest::mousePress(mode, Qt::RightButton);
  EXPECT_EQ(engine.Mode(), InputMode::Wubi);
  QTest::mousePress(mode, Qt::LeftButton);
  EXPECT_EQ(engine.Mode(), InputMode::English);
  EXPECT_EQ(mode->text(), QStringLiteral("英文"));
  EXPECT_FALSE(bar.isVisible());  // English hides the bar
  // The bar is hidden here, yet its label still takes the press, which brings the bar back.
  QTest::mousePress(mode, Qt::LeftButton);
  EXPECT_EQ(mode->text(), QStringLiteral("五笔"));
  EXPECT_TRUE(bar.isVisible());

  QTest::mousePress(punctuation, Qt::LeftButton);
  EXPECT_EQ(punctuation->text(), QStringLiteral("英文符号"));
  EXPECT_EQ(engine.Punctuation(), PunctuationMode::English);
}

TEST(ImeStatusBar, ShowsCodeAndCandidates) {
  FakeImeHost host;
  WubiEngine engine(host);
  // One entry of 5 bytes: code length 1, "a", word length 1, then one double-byte character.
  engine.LoadCodeTable(
      CodeTable::FromBytes(std::string("\x01"
                                       "a\x01\xB9\xA4",
                                       5)));
  ImeStatusBar bar(engine);
  bar.show();
  auto* canvas = bar.findChild<QWidget*>("imeCandidateText");
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(HasInk(canvas));  // the hint
  engine.HandleInputChar('a');
  bar.Refresh();
  EXPECT_EQ(bar.findChild<QLabel*>("imeCodeLabel")->text(), QStringLiteral("a"));
  EXPECT_TRUE(HasInk(canvas));
  engine.HandleInputChar('x');  // "ax" finds nothing: the area is cleared
  bar.Refresh();
  EXPECT_FALSE(HasInk(canvas));
}

}  // namespace
