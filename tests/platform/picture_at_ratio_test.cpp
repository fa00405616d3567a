#include "platform/picture_at_ratio.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// A folder of pictures (BMP: the toolkit writes no GIF): "pic.bmp" 4 x 2 red with "pic@2x.bmp" 8 x
// 4 blue beside it, "alone.bmp" without a 2x file, "torn.bmp" whose 2x file is no picture, and
// "edge.bmp" whose 2x drawing is a PNG, green, transparent in its left half.
class PictureFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    Save(Filled(4, 2, Qt::red), "pic.bmp");
    Save(Filled(8, 4, Qt::blue), "pic@2x.bmp");
    Save(Filled(4, 2, Qt::red), "alone.bmp");
    Save(Filled(4, 2, Qt::red), "torn.bmp");
    QFile torn(Path("torn@2x.bmp"));
    ASSERT_TRUE(torn.open(QIODevice::WriteOnly));
    torn.write("BM, but cut off");
    torn.close();
    Save(Filled(4, 2, Qt::red), "edge.bmp");
    QImage edge = Filled(8, 4, Qt::green).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) edge.setPixel(x, y, qRgba(0, 255, 0, 0));
    Save(edge, "edge@2x.png");
  }

  static QImage Filled(int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
  }
  void Save(const QImage& image, const char* name) { ASSERT_TRUE(image.save(Path(name))) << name; }
  QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
  QByteArray Bytes(const char* name) const {
    QFile file(Path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir dir_;
};

// Each ratio gets its file, at the size and device pixel ratio that draws it pixel for pixel; a
// missing or broken 2x file leaves the 1x picture.
TEST_F(PictureFolder, EachRatioGetsItsFile) {
  struct Case {
    const char* name;
    qreal ratio;
    QRgb colour;
    QSize pixels;
    qreal pictureRatio;
  };
  const Case cases[] = {
      {"pic.bmp", 1.0, qRgb(255, 0, 0), {4, 2}, 1.0},
      {"pic.bmp", 0.75, qRgb(255, 0, 0), {4, 2}, 1.0},
      {"pic.bmp", 2.0, qRgb(0, 0, 255), {8, 4}, 2.0},
      {"pic.bmp", 1.5, qRgb(0, 0, 255), {6, 3}, 1.5},
      {"pic.bmp", 3.0, qRgb(0, 0, 255), {12, 6}, 3.0},
      {"alone.bmp", 2.0, qRgb(255, 0, 0), {4, 2}, 1.0},
      {"torn.bmp", 2.0, qRgb(255, 0, 0), {4, 2}, 1.0},
  };
  for (const Case& c : cases) {
    const QString path = Path(c.name);
    for (const QImage& image : {ImageAtRatio(Bytes(c.name), TwiceFileOf(path), c.ratio),
                                PixmapFileAtRatio(path, c.ratio).toImage()}) {
      SCOPED_TRACE(testing::Message() << c.name << " at " << c.ratio);
      EXPECT_EQ(image.size(), c.pixels);
      EXPECT_DOUBLE_EQ(image.devicePixelRatio(), c.pictureRatio);
      // Every pixel, so a scaled picture has no stray edge either.
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          ASSERT_EQ(image.pixel(x, y) | 0xff000000u, c.colour) << "at " << x << "," << y;
    }
  }
}

TEST_F(PictureFolder, TheTwiceFileKeepsTheExtensionOrIsAPng) {
  EXPECT_EQ(TwiceFileOf(Path("pic.bmp")), Path("pic@2x.bmp"));
  EXPECT_EQ(TwiceFileOf(Path("edge.bmp")), Path("edge@2x.png"));
  EXPECT_EQ(TwiceFileOf(Path("alone.bmp")), QString());
  EXPECT_EQ(TwiceFileOf(Path("missing.bmp")), QString());
  // Both there: the one of the same kind.
  Save(Filled(8, 4, Qt::blue), "pic@2x.png");
  EXPECT_EQ(TwiceFileOf(Path("pic.bmp")), Path("pic@2x.bmp"));
}

// A 2x drawing's transparency: kept for a window that shows it, or turned into the colour drawn
// under it for one that shows the whole rectangle; the 1x picture is never touched.
TEST_F(PictureFolder, TransparencyIsKeptOrDropped) {
  const QString twice = TwiceFileOf(Path("edge.bmp"));
  for (qreal ratio : {2.0, 1.5}) {
    SCOPED_TRACE(ratio);
    const QImage kept = ImageAtRatio(Bytes("edge.bmp"), twice, ratio, PictureAlpha::Keep);
    EXPECT_EQ(qAlpha(kept.pixel(0, 0)), 0);
    EXPECT_EQ(kept.pixel(kept.width() - 1, 0), qRgb(0, 255, 0));
    const QImage dropped = ImageAtRatio(Bytes("edge.bmp"), twice, ratio, PictureAlpha::Drop);
    EXPECT_FALSE(dropped.hasAlphaChannel());
    EXPECT_EQ(dropped.pixel(0, 0), qRgb(0, 255, 0));
  }
  EXPECT_EQ(ImageAtRatio(Bytes("edge.bmp"), twice, 1.0, PictureAlpha::Drop).pixel(0, 0),
            qRgb(255, 0, 0));
}

}  // namespace
