#include "platform/glyph_row_delegate.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QStyle>
#include <QtMath>

#include <algorithm>

namespace {

bool PlainAscii(const QString& text) {
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
    return c.unicode() > 0x20 && c.unicode() < 0x7f;
  });
}

// What the style's own drawing would add to a row of bare text.
bool BareRow(const QStyleOptionViewItem& option) {
  constexpr auto kExtras = QStyleOptionViewItem::HasDecoration |
                           QStyleOptionViewItem::HasCheckIndicator |
                           QStyleOptionViewItem::Alternate;
  return !(option.features & kExtras) &&
         !(option.state &
           (QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_Editing)) &&
         option.backgroundBrush.style() == Qt::NoBrush &&
         option.displayAlignment == (Qt::AlignLeft | Qt::AlignVCenter) &&
         option.direction == Qt::LeftToRight;
}

}  // namespace

const QRawFont& GlyphRowDelegate::RawFont(const QFont& font) const {
  if (!raw_.isValid() || font != font_) {
    font_ = font;
    raw_ = QRawFont::fromFont(font);
  }
  return raw_;
}

struct GlyphRowDelegate::Glyphs {
  QRawFont raw;
  QList<quint32> indexes;
  QList<QPointF> positions;
  qreal width = 0;
  int margin = 0;  // a focus-frame margin and one pixel, on each side, as the style keeps
  int lineHeight = 0;
};

bool GlyphRowDelegate::Lay(const QStyleOptionViewItem& row, Glyphs& glyphs) const {
  if (!BareRow(row) || !PlainAscii(row.text)) return false;
  glyphs.raw = RawFont(row.font);
  if (!glyphs.raw.isValid()) return false;
  glyphs.indexes = glyphs.raw.glyphIndexesForString(row.text);
  if (glyphs.indexes.contains(0u)) return false;  // the font lacks one: another font would draw it
  const QList<QPointF> advances = glyphs.raw.advancesForGlyphIndexes(glyphs.indexes);
  glyphs.positions.reserve(glyphs.indexes.size());
  qreal pen = 0;
  for (const QPointF& advance : advances) {
    glyphs.positions.append(QPointF(pen, 0));
    pen += advance.x();
  }
  // The text's width as a line measures it: a last glyph that reaches past its advance counts.
  glyphs.width = pen + qMax(0.0, -QFontMetricsF(row.font).rightBearing(row.text.back()));
  const QWidget* view = row.widget;
  const QStyle* style = view ? view->style() : QApplication::style();
  glyphs.margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &row, view) + 1;
  glyphs.lineHeight = qRound(glyphs.raw.ascent() + glyphs.raw.descent());
  return true;
}

QSize GlyphRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  QStyleOptionViewItem row = option;
  initStyleOption(&row, index);
  Glyphs glyphs;
  if (index.data(Qt::SizeHintRole).isValid() || !Lay(row, glyphs))
    return QStyledItemDelegate::sizeHint(option, index);
  // Whole pixels up, as the style sizes a row; it places the line by the rounded height.
  return {qCeil(glyphs.width) + 2 * glyphs.margin,
          qCeil(glyphs.raw.ascent() + glyphs.raw.descent())};
}

void GlyphRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  QStyleOptionViewItem row = option;
  initStyleOption(&row, index);
  Glyphs glyphs;
  if (!Lay(row, glyphs) || glyphs.width > row.rect.width() - 2 * glyphs.margin) {
    // Not bare text, or so wide that the style would shorten it with an ellipsis.
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  QGlyphRun run;
  run.setRawFont(glyphs.raw);
  run.setGlyphIndexes(glyphs.indexes);
  run.setPositions(glyphs.positions);
  QPalette::ColorGroup group =
      row.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
  if (group == QPalette::Normal && !(row.state & QStyle::State_Active)) group = QPalette::Inactive;
  // The line's height centred on the row, as the style places it.
  const int left = row.rect.left() + glyphs.margin;
  const int top = row.rect.top() + (row.rect.height() - glyphs.lineHeight) / 2;
  painter->save();
  painter->setPen(row.palette.color(group, QPalette::Text));
  painter->drawGlyphRun(QPointF(left, top + glyphs.raw.ascent()), run);
  painter->restore();
}
