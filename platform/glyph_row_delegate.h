#pragma once
// List rows of a few plain ASCII characters drawn straight from the font's glyphs. The item
// delegate lays each row's text out afresh on every repaint, which costs more than the rest of
// the list's repaint; the code lookup window's list shows new codes on every key. Rows it cannot
// draw the same way (selected, with focus, icons, other characters, too wide) go to the delegate.

#include <QRawFont>
#include <QStyledItemDelegate>

class GlyphRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  const QRawFont& RawFont(const QFont& font) const;

  mutable QFont font_;
  mutable QRawFont raw_;
};
