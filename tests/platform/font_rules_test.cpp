#include "platform/font_rules.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include "tests/support/pixels.h"

namespace {

QImage Drawn(const QFont& font) {
  return DrawnText(font, QString::fromUtf8("永和字Ab"), QSize(120, 24));
}

// Pixels neither ink nor paper: the edge shades of antialiased outlines.
int Shades(const QImage& image) {
  int shades = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y) & 0xffffff;
      if (pixel != 0 && pixel != 0xffffff) ++shades;
    }
  return shades;
}

// The rules hold for the whole process; the test programs load them as the program does.
TEST(FontRules, SongTextComesFromTheStrikesWhereASizeHasOne) {
  ASSERT_TRUE(LoadFontRules());
  const bool scaledScreen = qApp->devicePixelRatio() > 1;
  struct Case {
    const char* family;
    int pixelSize;
    bool bold;
    bool strike;  // the face has a bitmap strike at this size
  };
  const Case cases[] = {
      {"AR PL UMing CN", 11, false, true},  {"AR PL UMing CN", 12, false, true},
      {"AR PL UMing CN", 12, true, true},   {"AR PL UMing CN", 14, false, true},
      {"AR PL UMing CN", 16, false, true},  {"AR PL UMing CN", 16, true, true},
      {"AR PL UMing CN", 10, false, false}, {"AR PL UMing CN", 17, false, false},
      {"AR PL UMing CN", 20, false, false}, {"DejaVu Sans", 12, false, false},
  };
  for (const Case& c : cases) {
    QFont font(QString::fromUtf8(c.family));
    font.setPixelSize(c.pixelSize);
    font.setBold(c.bold);
    QFont crisp = font;
    crisp.setStyleStrategy(QFont::NoAntialias);
    const QImage drawn = Drawn(font);
    const bool fromStrike = c.strike && !scaledScreen;
    SCOPED_TRACE(testing::Message() << c.family << " " << c.pixelSize << "px"
                                    << (c.bold ? " bold" : "") << (scaledScreen ? " scaled" : ""));
    if (fromStrike) {
      EXPECT_EQ(Shades(drawn), 0);
      // The strike is what text drawn without antialiasing shows.
      EXPECT_EQ(drawn, Drawn(crisp));
    } else {
      EXPECT_GT(Shades(drawn), 20);
    }
  }
}

}  // namespace
