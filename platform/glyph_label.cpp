#include "platform/glyph_label.h"

#include <QPainter>
#include <QStyleOption>

// A label of one line of text, placed as the label's own drawing places it.
bool GlyphLabel::PlainTextLabel() const {
  const bool plain = textFormat() == Qt::PlainText ||
                     (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text()));
  return plain && frameShape() == QFrame::NoFrame && margin() == 0 && indent() <= 0 &&
         alignment() == (Qt::AlignLeft | Qt::AlignVCenter) && !hasSelectedText() &&
         pixmap().isNull() && layoutDirection() == Qt::LeftToRight && !wordWrap();
}

void GlyphLabel::paintEvent(QPaintEvent* event) {
  if (!PlainTextLabel() || !glyphs_.Lay(font(), text())) return QLabel::paintEvent(event);
  const QRawFont& raw = glyphs_.Font();
  QStyleOption option;
  option.initFrom(this);
  const QRect area = contentsRect();
  // The line's height centred as the painter centres a line of text.
  const qreal top = area.top() + (area.height() - (raw.ascent() + raw.descent())) / 2;
  QPainter painter(this);
  painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
  painter.setClipRect(area);
  painter.drawGlyphRun(QPointF(area.left(), top + raw.ascent()), glyphs_.Run());
}
