/*
 * Checks that CutToOutline makes a picture transparent outside an outline and leaves its colour
 * alone inside. Both tests cut a picture of one colour with the same small outline and then probe
 * single pixels on either side of its edges. The first uses a picture larger than the outline, the
 * second one placed at an offset.
 */
#include "chrome/window_shapes.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

// An outline the way the skins make theirs: black kept, white cut away.
QBitmap Outline() {
  // The black square covers columns 2 to 5 and rows 1 to 4 of the 8 by 6 field, so column 6 and
  // row 5 are the first white ones after it.
  QImage mask(8, 6, QImage::Format_RGB32);
  mask.fill(Qt::white);
  QPainter painter(&mask);
  painter.fillRect(QRect(2, 1, 4, 4), Qt::black);
  painter.end();
  return QBitmap::fromImage(mask.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither));
}

TEST(WindowShapesTest, CutToOutlineClearsAllOutsideTheOutlineAndKeepsTheRest) {
  QImage picture(10, 7, QImage::Format_RGB32);  // larger than the outline
  picture.fill(QColor(200, 150, 40));
  const QImage cut = CutToOutline(QPixmap::fromImage(picture), Outline()).toImage();
  ASSERT_EQ(cut.size(), picture.size());
  struct Case {
    const char* what;
    QPoint at;
    bool kept;
  };
  const Case cases[] = {
      {"the outline's corner", {2, 1}, true},        {"the outline's far corner", {5, 4}, true},
      {"left of the outline", {1, 2}, false},        {"right of the outline", {6, 2}, false},
      {"above the outline", {3, 0}, false},          {"below the outline", {3, 5}, false},
      {"beyond the outline's width", {9, 2}, false}, {"beyond its height", {3, 6}, false},
  };
  for (const Case& c : cases) {
    const QColor colour = cut.pixelColor(c.at);
    if (c.kept)
      EXPECT_EQ(colour, QColor(200, 150, 40)) << c.what;
    else
      EXPECT_EQ(colour.alpha(), 0) << c.what;
  }
}

// A picture placed lower in the window than the outline's top is cut where it stands.
TEST(WindowShapesTest, CutToOutlineCutsAPictureWhereItStandsInTheOutline) {
  QImage picture(8, 4, QImage::Format_RGB32);
  picture.fill(QColor(200, 150, 40));
  // The offset adds 2 to each picture row: row 2 meets outline row 4, the last black one, and row
  // 3 meets row 5, which is white.
  const QImage cut = CutToOutline(QPixmap::fromImage(picture), Outline(), {0, 2}).toImage();
  struct Case {
    const char* what;
    QPoint at;  // in the picture
    bool kept;
  };
  const Case cases[] = {
      {"its top row, the outline's row 2", {3, 0}, true},
      {"its row 2, the outline's last row", {3, 2}, true},
      {"its row 3, below the outline", {3, 3}, false},
      {"left of the outline", {1, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(cut.pixelColor(c.at).alpha(), c.kept ? 255 : 0) << c.what;
}

}  // namespace
