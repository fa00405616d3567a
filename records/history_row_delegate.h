#pragma once
// Draws one record line of the history list on a grid of 6 pixels per GBK byte, so that the fixed
// byte widths of the fields put every field under its heading whatever the font's own metrics.

#include <QStyledItemDelegate>

namespace records {

class HistoryRowDelegate : public QStyledItemDelegate {
 public:
  // The GBK bytes of a row are kept under this role; the display role holds the Unicode text.
  static constexpr int kGbkRole = Qt::UserRole;
  static constexpr int kPixelsPerByte = 6;

  explicit HistoryRowDelegate(QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // The font the rows are drawn with: 12-pixel Song style, crisp (no antialiasing).
  static QFont RowFont();
};

}  // namespace records
