// Rare characters that the Song face lacks are drawn from the fallback face, which is opened only
// when such a character is first drawn. A program of its own: the files a process maps are what
// the test reads.

#include "platform/song_face.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QRawFont>

#include "platform/canvas.h"
#include "platform/gbk.h"

namespace {

bool FallbackMapped() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return false;
  return maps.readAll().contains("wqy-zenhei");
}

// The lit pixels of one 16-pixel cell.
std::vector<bool> Cell(const std::string& gbkChar) {
  Canvas c(16, 16);
  c.SetTextColor(MakeRgb(255, 255, 255));
  c.DrawText(0, 0, gbkChar);
  std::vector<bool> lit;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) lit.push_back(c.PixelAt(x, y) != MakeRgb(0, 0, 0));
  return lit;
}

// What the Song face alone draws for a character it lacks: the empty box.
std::vector<bool> SongAloneCell(QChar ch) {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(Qt::black);
  QFont font = CellFont();
  font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
  QPainter p(&image);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(ch));
  p.end();
  std::vector<bool> lit;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) lit.push_back(image.pixel(x, y) != qRgb(0, 0, 0));
  return lit;
}

// Chinese in the toolkit's own font, as a menu or a message box draws it.
void DrawInToolkitFont(const QString& text) {
  QImage image(160, 20, QImage::Format_RGB32);
  QPainter p(&image);
  p.setFont(QGuiApplication::font());
  p.drawText(0, 16, text);
}

int Count(const std::vector<bool>& lit) {
  return static_cast<int>(std::count(lit.begin(), lit.end(), true));
}

TEST(SongFace, RareCharactersComeFromTheFallbackOnlyWhenDrawn) {
  RegisterSongFallback();
  KeepToolkitFontOffTheFallback();
  struct Case {
    const char* utf8;
    bool inSong;
  };
  // 匞 and 匇 the Song face lacks; 中 and 码 it has.
  const Case cases[] = {{"中", true}, {"码", true}, {"匞", false}, {"匇", false}};
  const QRawFont song = QRawFont::fromFont(CellFont());
  ASSERT_TRUE(song.isValid());
  for (const Case& c : cases)
    ASSERT_EQ(song.supportsCharacter(QString::fromUtf8(c.utf8).at(0)), c.inSong) << c.utf8;

  for (const Case& c : cases) {
    if (!c.inSong) continue;
    EXPECT_GT(Count(Cell(gbk::FromUtf8(c.utf8))), 20) << c.utf8;
  }
  DrawInToolkitFont(QStringLiteral("用时 字数 速度 正确率 确定 取消"));
  EXPECT_FALSE(FallbackMapped()) << "the fallback face was opened before it was needed";

  for (const Case& c : cases) {
    if (c.inSong) continue;
    const std::vector<bool> drawn = Cell(gbk::FromUtf8(c.utf8));
    EXPECT_NE(drawn, SongAloneCell(QString::fromUtf8(c.utf8).at(0))) << c.utf8 << ": a box";
    EXPECT_GT(Count(drawn), 20) << c.utf8;
  }
  EXPECT_TRUE(FallbackMapped());
}

}  // namespace
