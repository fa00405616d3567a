#pragma once
// List rows of a few plain ASCII characters measured and drawn straight from the font's glyphs,
// to the pixel as the item delegate does it. The delegate lays each row's text out afresh for
// every size query and every repaint, which costs more than the rest of the list's work; the code
// lookup window's list shows new codes on every key. Rows it cannot take the same way (selected,
// with focus, icons, other characters, too wide) go to the delegate.

#include <QStyledItemDelegate>

#include "platform/plain_glyphs.h"

class GlyphRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  // The row's text laid out in glyphs_, with its width as a line measures it and the margin the
  // style keeps on each side; false when the row is not bare plain text.
  bool Lay(const QStyleOptionViewItem& row, qreal& width, int& margin) const;

  mutable PlainGlyphs glyphs_;
};
