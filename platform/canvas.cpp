#include "platform/canvas.h"

#include <QPainter>

#include "platform/gbk.h"

namespace {

QColor ToQColor(Rgb c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

// One character's glyph text; double-byte characters are looked up once and kept.
const QString& GlyphOf(unsigned char lead, unsigned char trail) {
  static std::vector<QString> cache(65536);
  QString& glyph = cache[lead << 8 | trail];
  if (glyph.isEmpty()) {
    char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    glyph = QString::fromStdString(gbk::ToUtf8(std::string_view(bytes, 2)));
  }
  return glyph;
}

}  // namespace

QFont CellFont(int pixelSize, bool bold) {
  QFont font(QStringLiteral("AR PL UMing CN"));
  font.setPixelSize(pixelSize);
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
  bold_ = bold;
  font_.setBold(bold);
}

void Canvas::SetBackgroundPicture(const QImage& picture) {
  backgroundPicture_ = picture;
  Erase();
}

void Canvas::FillBackground(const QRect& area) {
  QPainter p(&image_);
  if (backgroundPicture_.isNull())
    p.fillRect(area, ToQColor(background_));
  else
    p.drawTiledPixmap(area, QPixmap::fromImage(backgroundPicture_), area.topLeft());
}

void Canvas::Erase() {
  FillBackground(image_.rect());
  writeX_ = writeY_ = 0;
  Changed();
}

void Canvas::EraseRect(int x, int y, int width, int height) {
  FillBackground(QRect(x, y, width, height).intersected(image_.rect()));
  Changed();
}

void Canvas::DrawTextAt(int x, int y, std::string_view text) {
  QPainter p(&image_);
  p.setFont(font_);
  if (textBackground_ != kNoBackground)
    p.fillRect(QRect(x, y, static_cast<int>(text.size()) * kCellWidth, kCellHeight),
               ToQColor(textBackground_));
  p.setPen(ToQColor(textColor_));
  const int ascent = p.fontMetrics().ascent();
  for (std::size_t i = 0; i < text.size();) {
    auto lead = static_cast<unsigned char>(text[i]);
    if (gbk::IsSingle(lead) || i + 1 >= text.size()) {
      if (lead > 32 && lead < 127) {
        QString glyph(QChar(static_cast<char16_t>(lead)));
        p.drawText(x + (kCellWidth - p.fontMetrics().horizontalAdvance(glyph)) / 2, y + ascent,
                   glyph);
      }
      x += kCellWidth;
      ++i;
      continue;
    }
    const QString& glyph = GlyphOf(lead, static_cast<unsigned char>(text[i + 1]));
    int glyphWidth = p.fontMetrics().horizontalAdvance(glyph);
    p.drawText(x + (2 * kCellWidth - glyphWidth) / 2, y + ascent, glyph);
    x += 2 * kCellWidth;
    i += 2;
  }
}

void Canvas::Write(std::string_view gbk) {
  DrawTextAt(writeX_, writeY_, gbk);
  writeX_ += static_cast<int>(gbk.size()) * kCellWidth;
  Changed();
}

void Canvas::WriteLine(std::string_view gbk) {
  DrawTextAt(writeX_, writeY_, gbk);
  writeX_ = 0;
  writeY_ += kLineHeight;
  Changed();
}

void Canvas::DrawText(int x, int y, std::string_view gbk) {
  DrawTextAt(x, y, gbk);
  Changed();
}

void Canvas::DrawLine(int x1, int y1, int x2, int y2) {
  QPainter p(&image_);
  p.setPen(ToQColor(pen_));
  p.drawLine(x1, y1, x2, y2);
  Changed();
}

Rgb Canvas::PixelAt(int x, int y) const {
  QRgb c = image_.pixel(x, y);
  return MakeRgb(qRed(c), qGreen(c), qBlue(c));
}
