#include "platform/glyph_row_delegate.h"

#include <gtest/gtest.h>

#include <QListWidget>

namespace {

QImage Picture(QListWidget& list) {
  return list.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A list drawn by it looks exactly as one drawn by the standard delegate, in the fonts and sizes
// the program's lists use, with rows it draws and rows it leaves to the standard delegate.
TEST(GlyphRowDelegate, RowsLookAsTheStandardDelegateDrawsThem) {
  struct Case {
    const char* family;
    int pixelSize;
    QSize size;
    QStringList rows;
  };
  const QStringList codes = {"k", "khk", "wwww", "abcdefghijklm", "nopqrstuvwxyz", "0123456789"};
  const Case cases[] = {
      {"AR PL UMing CN", 12, {60, 52}, {"k", "khk"}},
      {"AR PL UMing CN", 12, {60, 52}, {"没找到"}},
      {"AR PL UMing CN", 12, {200, 120}, codes},
      {"DejaVu Sans", 13, {200, 120}, codes},
      {"AR PL UMing CN", 16, {60, 90}, {"abcdefghijkl", "x y", "ab"}},  // too wide; a space
  };
  for (const Case& c : cases) {
    QListWidget plain, glyphs;
    glyphs.setItemDelegate(new GlyphRowDelegate(&glyphs));
    for (QListWidget* list : {&plain, &glyphs}) {
      QFont font(QString::fromUtf8(c.family));
      font.setPixelSize(c.pixelSize);
      list->setFont(font);
      list->resize(c.size);
      list->addItems(c.rows);
    }
    EXPECT_EQ(Picture(plain), Picture(glyphs)) << c.family << " " << c.rows.join(',').toStdString();
  }
}

}  // namespace
