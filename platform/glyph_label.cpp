#include "platform/glyph_label.h"

#include <QGlyphRun>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>

bool GlyphLabel::PlainTextLabel() const {
  const QString shown = text();
  const bool plain = textFormat() == Qt::PlainText ||
                     (textFormat() == Qt::AutoText && !Qt::mightBeRichText(shown));
  return plain && !shown.isEmpty() && frameShape() == QFrame::NoFrame && margin() == 0 &&
         indent() <= 0 && alignment() == (Qt::AlignLeft | Qt::AlignVCenter) && !hasSelectedText() &&
         pixmap().isNull() && layoutDirection() == Qt::LeftToRight && !wordWrap() &&
         std::all_of(shown.begin(), shown.end(),
                     [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7f; });
}

void GlyphLabel::paintEvent(QPaintEvent* event) {
  if (!PlainTextLabel()) return QLabel::paintEvent(event);
  if (!raw_.isValid() || font() != font_) {
    font_ = font();
    raw_ = QRawFont::fromFont(font_);
  }
  const QList<quint32> glyphs = raw_.glyphIndexesForString(text());
  if (!raw_.isValid() || glyphs.contains(0u)) return QLabel::paintEvent(event);
  const QList<QPointF> advances = raw_.advancesForGlyphIndexes(glyphs);
  QList<QPointF> positions;
  positions.reserve(glyphs.size());
  qreal pen = 0;
  for (const QPointF& advance : advances) {
    positions.append(QPointF(pen, 0));
    pen += advance.x();
  }
  QGlyphRun run;
  run.setRawFont(raw_);
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  QStyleOption option;
  option.initFrom(this);
  const QRect area = contentsRect();
  // The line's height centred as the painter centres a line of text.
  const qreal top = area.top() + (area.height() - (raw_.ascent() + raw_.descent())) / 2;
  QPainter painter(this);
  painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
  painter.setClipRect(area);
  painter.drawGlyphRun(QPointF(area.left(), top + raw_.ascent()), run);
}
