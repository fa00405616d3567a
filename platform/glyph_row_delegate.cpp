#include "platform/glyph_row_delegate.h"

#include <QApplication>
#include <QGlyphRun>
#include <QPainter>
#include <QStyle>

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

void GlyphRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  QStyleOptionViewItem row = option;
  initStyleOption(&row, index);
  if (!BareRow(row) || !PlainAscii(row.text)) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  const QRawFont& raw = RawFont(row.font);
  const QList<quint32> glyphs = raw.glyphIndexesForString(row.text);
  if (!raw.isValid() || std::find(glyphs.begin(), glyphs.end(), 0u) != glyphs.end()) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
  QList<QPointF> positions;
  positions.reserve(glyphs.size());
  qreal x = 0;
  for (const QPointF& advance : advances) {
    positions.append(QPointF(x, 0));
    x += advance.x();
  }
  // As the style places it: a focus-frame margin and one pixel in from each side, the line's
  // height centred on the row.
  const QWidget* view = row.widget;
  QStyle* style = view ? view->style() : QApplication::style();
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &row, view) + 1;
  const QRect text = row.rect.adjusted(margin, 0, -margin, 0);
  const int lineHeight = qRound(raw.ascent() + raw.descent());
  if (x > text.width()) {  // the style would shorten it with an ellipsis
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  QGlyphRun run;
  run.setRawFont(raw);
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  QPalette::ColorGroup group =
      row.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
  if (group == QPalette::Normal && !(row.state & QStyle::State_Active)) group = QPalette::Inactive;
  painter->save();
  painter->setPen(row.palette.color(group, QPalette::Text));
  painter->drawGlyphRun(
      QPointF(text.left(), text.top() + (text.height() - lineHeight) / 2 + raw.ascent()), run);
  painter->restore();
}
