#include "platform/glyph_label.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/widget_pictures.h"

namespace {

// It looks exactly as a plain label with the same text, font, size and colours: figures it draws
// and texts it leaves to the label, too long ones cut at the edge included.
TEST(GlyphLabel, LooksAsAPlainLabel) {
  const char* texts[] = {"0", "7", "1641", "100", "9999999", "0分00秒", "a b", "12345678901234"};
  for (const char* family : {"AR PL UMing CN", "DejaVu Sans"}) {
    for (int pixelSize : {9, 12, 13, 16}) {
      for (QSize size : {QSize(48, 20), QSize(30, 20), QSize(30, 13)}) {
        for (const char* text : texts) {
          QLabel plain(QString::fromUtf8(text));
          GlyphLabel glyphs(QString::fromUtf8(text));
          for (QLabel* label : {&plain, static_cast<QLabel*>(&glyphs)}) {
            QFont font(QString::fromUtf8(family));
            font.setPixelSize(pixelSize);
            label->setFont(font);
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
            label->setPalette(palette);
            label->resize(size);
          }
          EXPECT_EQ(Picture(plain), Picture(glyphs))
              << family << " " << pixelSize << "px " << size.width() << "x" << size.height() << " "
              << text;
          EXPECT_EQ(DensePicture(plain), DensePicture(glyphs))
              << "twice as dense: " << family << " " << pixelSize << "px " << text;
        }
      }
    }
  }
}

TEST(GlyphLabel, ADisabledLabelTakesTheDisabledColour) {
  QLabel plain(QStringLiteral("42"));
  GlyphLabel glyphs(QStringLiteral("42"));
  for (QLabel* label : {&plain, static_cast<QLabel*>(&glyphs)}) {
    label->resize(40, 20);
    label->setEnabled(false);
  }
  EXPECT_EQ(Picture(plain), Picture(glyphs));
}

}  // namespace
