#pragma once
// A label whose plain ASCII text is drawn straight from the font's glyphs, to the pixel as the
// label draws it, without laying the text out on every repaint: for figures that change on every
// key. Anything else it shows (other characters, rich text, pictures, frames, indents, another
// alignment) the label draws as always.

#include <QLabel>

#include "platform/plain_glyphs.h"

class GlyphLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool PlainTextLabel() const;

  PlainGlyphs glyphs_;
};
