/*
 * Draws into an in-memory image and reports each changed area through Changed, so a view can
 * repaint just that part. Text runs from Write or WriteLine through DrawText to DrawTextAt, which
 * steps over the bytes cell by cell and takes laid-out characters from GlyphFor. Two caches serve
 * it: one shared by all canvases turns byte pairs into characters, and one in each canvas holds
 * layouts for its current font.
 */
#include "platform/canvas.h"

#include <QHash>
#include <QPainter>

#include "platform/gbk.h"
#include "platform/song_face.h"

namespace {

QColor ToQColor(Rgb c) {
  return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

// One double-byte character as a glyph, converted once: a text uses a few thousand at most.
QChar GlyphOf(unsigned char lead, unsigned char trail) {
  static QHash<quint16, QChar> cache;
  // Lead byte high, trail byte low: 0xB0 0xA1 gives the key 0xB0A1.
  const quint16 key = static_cast<quint16>(lead << 8 | trail);
  auto it = cache.constFind(key);
  if (it != cache.constEnd()) return *it;
  char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  QString text = QString::fromStdString(gbk::ToUtf8(std::string_view(bytes, 2)));
  // Every GBK character lies in the basic plane; anything else shows as a replacement.
  QChar glyph = text.size() == 1 ? text[0] : QChar(QChar::ReplacementCharacter);
  cache.insert(key, glyph);
  return glyph;
}

}  // namespace

QFont CellFont(int pixelSize, bool bold) {
  QFont font = SongFont(pixelSize);
  font.setBold(bold);
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

Canvas::Canvas(int width, int height, Rgb background)
    : image_(width, height, QImage::Format_RGB32), font_(CellFont()), background_(background) {
  image_.fill(ToQColor(background_));
}

void Canvas::SetBold(bool bold) {
  if (bold == bold_) return;
  bold_ = bold;
  font_.setBold(bold);
  // The cached layouts and offsets were made for the other weight, and their key does not include
  // it.
  glyphs_.clear();
}

void Canvas::SetBackgroundPicture(const QImage& picture) {
  backgroundTile_ = picture.isNull() ? QPixmap() : QPixmap::fromImage(picture);
  // Erasing also drops the text drawn so far and resets the write position.
  Erase();
}

// The tiling starts at the area's own offset, so a partial erase joins up with the rest: with a
// tile 100 wide, an area at x 250 begins at tile column 50.
void Canvas::FillBackground(const QRect& area) {
  QPainter p(&image_);
  if (backgroundTile_.isNull())
    p.fillRect(area, ToQColor(background_));
  else
    p.drawTiledPixmap(area, backgroundTile_, area.topLeft());
}

void Canvas::Erase() {
  FillBackground(image_.rect());
  writeX_ = writeY_ = 0;
  Changed(image_.rect());
}

void Canvas::EraseRect(int x, int y, int width, int height) {
  // Clipped first, so the area reported never reaches outside the image.
  const QRect area = QRect(x, y, width, height).intersected(image_.rect());
  FillBackground(area);
  Changed(area);
}

const Canvas::Glyph& Canvas::GlyphFor(QChar ch, int cells) {
  // The cell count sits above the 16-bit character: "A" in one cell is 0x10041.
  const quint32 key = quint32(ch.unicode()) | quint32(cells) << 16;
  auto it = glyphs_.constFind(key);
  if (it != glyphs_.constEnd()) return *it;
  // Clearing or inserting may invalidate references handed out before, so a caller must finish
  // with one glyph before asking for the next.
  if (glyphs_.size() >= kMaxGlyphs) glyphs_.clear();
  Glyph glyph;
  glyph.text.setText(QString(ch));
  glyph.text.setTextFormat(Qt::PlainText);
  glyph.text.prepare(QTransform(), font_);
  // An advance of 12 in two cells gives (16 - 12) / 2 = 2; a glyph wider than its cells gets a
  // negative offset and overhangs.
  glyph.dx = (cells * kCellWidth - QFontMetrics(font_).horizontalAdvance(ch)) / 2;
  return *glyphs_.insert(key, glyph);
}

void Canvas::DrawTextAt(int x, int y, std::string_view text) {
  QPainter p(&image_);
  p.setFont(font_);
  if (textBackground_ != kNoBackground)
    p.fillRect(QRect(x, y, static_cast<int>(text.size()) * kCellWidth, kCellHeight),
               ToQColor(textBackground_));
  p.setPen(ToQColor(textColor_));
  for (std::size_t i = 0; i < text.size();) {
    auto lead = static_cast<unsigned char>(text[i]);
    // A last byte without a partner is taken as one cell, so text[i + 1] is never read past the
    // end.
    if (gbk::IsSingle(lead) || i + 1 >= text.size()) {
      // Spaces, control bytes and bytes from 127 up draw nothing but still take their cell, which
      // keeps later text on the grid.
      if (lead > 32 && lead < 127) {
        const Glyph& glyph = GlyphFor(QChar(static_cast<char16_t>(lead)), 1);
        p.drawStaticText(x + glyph.dx, y, glyph.text);
      }
      x += kCellWidth;
      ++i;
      continue;
    }
    const Glyph& glyph = GlyphFor(GlyphOf(lead, static_cast<unsigned char>(text[i + 1])), 2);
    p.drawStaticText(x + glyph.dx, y, glyph.text);
    x += 2 * kCellWidth;
    i += 2;
  }
}

void Canvas::Write(std::string_view gbk) {
  DrawText(writeX_, writeY_, gbk);
  // Counts bytes, not characters: one letter and one double-byte character move it 24 pixels.
  // Nothing wraps at the right edge.
  writeX_ += static_cast<int>(gbk.size()) * kCellWidth;
}

void Canvas::WriteLine(std::string_view gbk) {
  DrawText(writeX_, writeY_, gbk);
  // Back to the left edge, not to the column where the line began.
  writeX_ = 0;
  writeY_ += kLineHeight;
}

void Canvas::DrawText(int x, int y, std::string_view gbk) {
  DrawTextAt(x, y, gbk);
  // Glyphs may reach a little past their cells; the repaint covers a margin.
  Changed(QRect(x - 2, y - 2, static_cast<int>(gbk.size()) * kCellWidth + 4, kLineHeight + 4));
}

void Canvas::DrawLine(int x1, int y1, int x2, int y2) {
  QPainter p(&image_);
  p.setPen(ToQColor(pen_));
  p.drawLine(x1, y1, x2, y2);
  // The end points may come in any order, so the rectangle is normalized before it is widened by a
  // pixel on each side.
  Changed(QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized().adjusted(-1, -1, 1, 1));
}

Rgb Canvas::PixelAt(int x, int y) const {
  QRgb c = image_.pixel(x, y);
  return MakeRgb(qRed(c), qGreen(c), qBlue(c));
}
