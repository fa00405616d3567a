#include "platform/glyph_row_delegate.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QtMath>

namespace {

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

bool GlyphRowDelegate::Lay(const QStyleOptionViewItem& row, qreal& width, int& margin) const {
  if (!BareRow(row) || !glyphs_.Lay(row.font, row.text)) return false;
  // A last glyph that reaches past its advance counts in the line's width.
  width = glyphs_.Advance() + qMax(0.0, -QFontMetricsF(row.font).rightBearing(row.text.back()));
  const QWidget* view = row.widget;
  const QStyle* style = view ? view->style() : QApplication::style();
  margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &row, view) + 1;
  return true;
}

QSize GlyphRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  QStyleOptionViewItem row = option;
  initStyleOption(&row, index);
  qreal width = 0;
  int margin = 0;
  if (index.data(Qt::SizeHintRole).isValid() || !Lay(row, width, margin))
    return QStyledItemDelegate::sizeHint(option, index);
  // Whole pixels up, as the style sizes a row.
  const QRawFont& raw = glyphs_.Font();
  return {qCeil(width) + 2 * margin, qCeil(raw.ascent() + raw.descent())};
}

void GlyphRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  QStyleOptionViewItem row = option;
  initStyleOption(&row, index);
  qreal width = 0;
  int margin = 0;
  if (!Lay(row, width, margin) || width > row.rect.width() - 2 * margin) {
    // Not bare text, or so wide that the style would shorten it with an ellipsis.
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  QPalette::ColorGroup group =
      row.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
  if (group == QPalette::Normal && !(row.state & QStyle::State_Active)) group = QPalette::Inactive;
  // The line's rounded height centred on the row, as the style places it.
  const QRawFont& raw = glyphs_.Font();
  const int lineHeight = qRound(raw.ascent() + raw.descent());
  const int top = row.rect.top() + (row.rect.height() - lineHeight) / 2;
  painter->save();
  painter->setPen(row.palette.color(group, QPalette::Text));
  painter->drawGlyphRun(QPointF(row.rect.left() + margin, top + raw.ascent()), glyphs_.Run());
  painter->restore();
}
