/*
 * Maps each character straight to a glyph and adds up the advances. raw_ is kept between calls and
 * made anew for another font or while invalid; a false return leaves run_ and advance_ as they
 * were.
 */
#include "platform/plain_glyphs.h"

#include <algorithm>

bool PlainGlyphs::Lay(const QFont& font, const QString& text) {
  const bool plain = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
    return c.unicode() > 0x20 && c.unicode() < 0x7f;
  });
  if (!plain) return false;
  if (!raw_.isValid() || font != font_) {
    font_ = font;
    raw_ = QRawFont::fromFont(font);
  }
  if (!raw_.isValid()) return false;
  const QList<quint32> glyphs = raw_.glyphIndexesForString(text);
  if (glyphs.contains(0u)) return false;  // another font would draw it
  const QList<QPointF> advances = raw_.advancesForGlyphIndexes(glyphs);
  QList<QPointF> positions;
  positions.reserve(glyphs.size());
  advance_ = 0;
  for (const QPointF& advance : advances) {
    // Each glyph starts where the advances before it end: 7, 6 and 7 give 0, 7 and 13, and
    // advance_ ends at 20.
    positions.append(QPointF(advance_, 0));
    advance_ += advance.x();
  }
  run_.setRawFont(raw_);
  run_.setGlyphIndexes(glyphs);
  run_.setPositions(positions);
  return true;
}
