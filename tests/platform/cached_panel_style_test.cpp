#include "platform/cached_panel_style.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPalette>

#include <algorithm>
#include <cstdlib>

#include "tests/support/widget_pictures.h"

namespace {

// The largest difference of any colour channel between two pictures of the same size.
int LargestDifference(const QImage& a, const QImage& b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
    }
  return largest;
}

// A box in the cached style looks as the same box in the application's style, painted once or
// again, in every state the program's boxes take.
TEST(CachedPanelStyle, ABoxLooksAsItDoesInThePlainStyle) {
  struct Case {
    QSize size;
    bool enabled;
    const char* text;
  };
  const Case cases[] = {{{501, 30}, false, ""},
                        {{128, 17}, true, ""},
                        {{128, 17}, true, "中 kh"},
                        {{40, 40}, true, "x"}};
  for (const Case& c : cases) {
    QLineEdit plain, cached;
    for (QLineEdit* box : {&plain, &cached}) {
      box->resize(c.size);
      box->setEnabled(c.enabled);
      box->setText(QString::fromUtf8(c.text));
    }
    cached.setStyle(CachedPanelStyle::Instance());
    const QImage expected = Picture(plain);
    EXPECT_LE(LargestDifference(expected, Picture(cached)), 2) << c.size.width() << " " << c.text;
    EXPECT_LE(LargestDifference(expected, Picture(cached)), 2) << "from the cache";
  }
}

TEST(CachedPanelStyle, ANewPaletteOrSizeIsDrawnAnew) {
  QLineEdit box;
  box.resize(100, 24);
  box.setStyle(CachedPanelStyle::Instance());
  (void)Picture(box);
  QPalette palette = box.palette();
  palette.setColor(QPalette::Base, QColor(200, 30, 30));
  box.setPalette(palette);
  EXPECT_EQ(QColor(Picture(box).pixel(50, 12)), QColor(200, 30, 30));
  box.resize(160, 30);
  const QImage wider = Picture(box);
  EXPECT_EQ(QColor(wider.pixel(130, 15)), QColor(200, 30, 30)) << "the panel reaches the new edge";
}

}  // namespace
