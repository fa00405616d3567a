#pragma once
// A short plain ASCII text as a run of its font's glyphs placed by their advances: no itemizing
// and no shaping, which a line of such text does not need. The glyph label and the list rows that
// change on every key draw through it.

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>

class PlainGlyphs {
 public:
  // Lays text out in font; false when it is empty, holds anything but printable ASCII other than
  // the space, or the font lacks one of its glyphs: the full text layout places those right.
  bool Lay(const QFont& font, const QString& text);

  // After a successful Lay: the run with its pen at 0, the advance of its pen, and the font.
  const QGlyphRun& Run() const { return run_; }
  qreal Advance() const { return advance_; }
  const QRawFont& Font() const { return raw_; }

 private:
  QFont font_;  // the font raw_ was made from
  QRawFont raw_;
  QGlyphRun run_;
  qreal advance_ = 0;
};
