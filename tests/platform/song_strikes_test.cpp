// The Song face's strike copy draws every strike size exactly as the installed face does, and is
// left alone on a scaled screen, where the toolkit reads outlines the copy lacks. A program of its
// own: the copy, once loaded, serves the whole process.

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>

#include "platform/song_face.h"
#include "tests/support/pixels.h"

namespace {

const QString kInstalled = QStringLiteral("AR PL UMing CN");
const QString kCopy = QStringLiteral("Mosuo Song Strikes");

// Hanzi and punctuation the strikes hold, ASCII (8-pixel strikes); 丂丄, which no strike holds,
// and Ă, which no strike holds and is built from the outline of A, which every strike holds: the
// copy keeps those outlines.
const QString kText = QString::fromUtf8("永和字码，。Ab9丂丄Ă");

QImage Drawn(const QFont& font) {
  return DrawnText(font, kText, QSize(220, 24));
}

int Ink(const QImage& image) {
  int ink = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ink += (image.pixel(x, y) & 0xffffff) != 0xffffff;
  return ink;
}

TEST(SongStrikes, DrawEverySizeAsTheInstalledFace) {
  const bool scaled = qApp->devicePixelRatio() > 1;
  ASSERT_FALSE(LoadSongStrikes(QStringLiteral("/nonexistent/song-strikes.ttf")));
  EXPECT_EQ(SongFamily(16), kInstalled);
  ASSERT_EQ(LoadSongStrikes(QStringLiteral(MOSUO_SONG_STRIKES)), !scaled);

  struct Case {
    int pixelSize;
    bool copy;  // the copy serves this size
  };
  const Case cases[] = {{10, false}, {11, true}, {12, true},  {13, true}, {14, true},
                        {15, true},  {16, true}, {17, false}, {24, false}};
  for (const Case& c : cases)
    for (bool bold : {false, true})
      for (bool crisp : {false, true}) {
        SCOPED_TRACE(testing::Message() << c.pixelSize << "px" << (bold ? " bold" : "")
                                        << (crisp ? " without antialiasing" : ""));
        QFont font = SongFont(c.pixelSize);
        QFont installed(kInstalled);
        installed.setPixelSize(c.pixelSize);
        for (QFont* f : {&font, &installed}) {
          f->setBold(bold);
          if (crisp) f->setStyleStrategy(QFont::NoAntialias);
        }
        const bool copy = c.copy && !scaled;
        EXPECT_EQ(QFontInfo(font).family(), copy ? kCopy : kInstalled);
        const QImage drawn = Drawn(font);
        EXPECT_GT(Ink(drawn), 50);
        EXPECT_EQ(drawn, Drawn(installed));
      }
}

}  // namespace
