#pragma once
// List rows of a few plain ASCII characters measured and drawn straight from the font's glyphs,
// to the pixel as the item delegate does it. The delegate lays each row's text out afresh for
// every size query and every repaint, which costs more than the rest of the list's work; the code
// lookup window's list shows new codes on every key. Rows it cannot take the same way (selected,
// with focus, icons, other characters, too wide) go to the delegate.

#include <QRawFont>
#include <QStyledItemDelegate>

class GlyphRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  // A row of bare plain text as glyphs: false when it is not one.
  struct Glyphs;
  bool Lay(const QStyleOptionViewItem& row, Glyphs& glyphs) const;
  const QRawFont& RawFont(const QFont& font) const;

  mutable QFont font_;
  mutable QRawFont raw_;
};
