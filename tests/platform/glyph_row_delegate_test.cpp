#include "platform/glyph_row_delegate.h"

#include <gtest/gtest.h>

#include <QListWidget>

#include <string>

#include "tests/support/widget_pictures.h"

namespace {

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
    EXPECT_EQ(DensePicture(plain), DensePicture(glyphs))
        << "twice as dense: " << c.family << " " << c.rows.join(',').toStdString();
  }
}

}  // namespace

namespace {

// Rows it lays out take the size the standard delegate gives them, so the list lays out the same.
TEST(GlyphRowDelegate, RowsTakeTheStandardSize) {
  for (const char* family : {"AR PL UMing CN", "DejaVu Sans"}) {
    for (int pixelSize : {9, 12, 13, 16, 21}) {
      QListWidget plain, glyphs;
      glyphs.setItemDelegate(new GlyphRowDelegate(&glyphs));
      for (QListWidget* list : {&plain, &glyphs}) {
        QFont font(QString::fromUtf8(family));
        font.setPixelSize(pixelSize);
        list->setFont(font);
        list->resize(300, 200);
        list->addItems(
            {"k", "khk", "wwww", "il", "abcdefghijklmnopqrstuvwxyz", "0123456789", "没找到"});
      }
      QStyleOptionViewItem option;
      option.initFrom(&plain);
      option.widget = &plain;
      option.font = plain.font();
      option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
      for (int i = 0; i < plain.count(); ++i) {
        const std::string row =
            family + (" " + std::to_string(pixelSize)) + " " + plain.item(i)->text().toStdString();
        EXPECT_EQ(plain.visualItemRect(plain.item(i)), glyphs.visualItemRect(glyphs.item(i)))
            << row;
        const QModelIndex index = plain.model()->index(i, 0);
        EXPECT_EQ(plain.itemDelegate()->sizeHint(option, index),
                  glyphs.itemDelegate()->sizeHint(option, index))
            << row;
      }
    }
  }
}

}  // namespace
