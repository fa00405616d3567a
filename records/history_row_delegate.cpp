/*
 * Paints a row from the raw bytes under kGbkRole, so a character's place follows from its byte
 * offset alone and not from the text before it. sizeHint counts the same bytes at the same pixels
 * per byte, which makes the row exactly as wide as its cells.
 */
#include "records/history_row_delegate.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/gbk.h"
#include "platform/song_face.h"

namespace records {

HistoryRowDelegate::HistoryRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QFont HistoryRowDelegate::RowFont() {
  QFont font = SongFont(12);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

void HistoryRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  // The view hands the same painter to the other rows, so the pen and font set here are undone at
  // the end.
  painter->save();
  bool selected = option.state & QStyle::State_Selected;
  if (selected) painter->fillRect(option.rect, option.palette.highlight());
  painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  QFont font = RowFont();
  painter->setFont(font);
  QFontMetrics metrics(font);
  int baseline =
      option.rect.top() + (option.rect.height() - metrics.height()) / 2 + metrics.ascent();

  QByteArray bytes = index.data(kGbkRole).toByteArray();
  std::string_view line(bytes.constData(), bytes.size());
  for (std::size_t pos = 0; pos < line.size();) {
    // Steps by whole characters: a two-byte character at offset 18 gets a 12-pixel cell that
    // starts 108 pixels from the row's left edge. The width must be at least 1 for the loop to
    // end.
    std::size_t width = gbk::CharWidthAt(line, pos);
    std::string_view character = line.substr(pos, width);
    if (character != " ") {
      // Each character is centred in its own cells, so glyph widths never move the grid.
      QString text = QString::fromStdString(gbk::ToUtf8(character));
      int cell = kPixelsPerByte * static_cast<int>(character.size());
      int x = option.rect.left() + kPixelsPerByte * static_cast<int>(pos) +
              (cell - metrics.horizontalAdvance(text)) / 2;
      painter->drawText(x, baseline, text);
    }
    pos += width;
  }
  painter->restore();
}

QSize HistoryRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
  QByteArray bytes = index.data(kGbkRole).toByteArray();
  return QSize(kPixelsPerByte * static_cast<int>(bytes.size()),
               QFontMetrics(RowFont()).height() + 2);
}

}  // namespace records
