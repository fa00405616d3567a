/*
 * Edits a string of GBK bytes with a caret that counts bytes. Key presses become character codes
 * for TypeChar, where the filter may refuse them before Insert or Backspace runs. Each edit
 * settles text_ and caret_ before Notify, because the handler may change the box again.
 */
#include "platform/edit_box.h"

#include <QKeyEvent>

#include "platform/gbk.h"

EditBox::EditBox(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setAttribute(Qt::WA_NoSystemBackground);
}

void EditBox::SetText(std::string_view gbk) {
  text_.assign(gbk);
  caret_ = text_.size();
  Notify();
}

bool EditBox::Insert(std::string_view gbk) {
  if (gbk.empty()) return false;
  // SetText may leave the text over the maximum, where the unsigned subtraction would wrap to a
  // huge room.
  std::size_t room = maxLength_ > text_.size() ? maxLength_ - text_.size() : 0;
  if (room == 0 && !text_.empty()) return false;
  std::size_t take = gbk::WholeCharPrefix(gbk, room);
  // With 1 byte of room a double-byte character doesn't fit, so it goes in whole, one byte past
  // the maximum.
  if (take == 0) take = gbk::WholeCharPrefix(gbk, gbk::CharWidthAt(gbk, 0));
  if (take == 0) take = gbk.size();  // a lone lead byte at the end
  text_.insert(caret_, gbk.substr(0, take));
  caret_ += take;
  Notify();
  return true;
}

bool EditBox::Backspace() {
  if (caret_ == 0) return false;
  // Walk from the start: only a forward walk knows where double-byte characters begin.
  std::size_t start = 0, pos = 0;
  // For bytes 41 B0 A1 with the caret at 3, start ends at 1 and both bytes of the last character
  // go.
  while (pos < caret_) {
    start = pos;
    pos += gbk::CharWidthAt(text_, pos);
  }
  text_.erase(start, caret_ - start);
  caret_ = start;
  Notify();
  return true;
}

void EditBox::TypeChar(int ch) {
  if (filter_ && !filter_(ch)) return;
  if (ch == kBackspace) {
    Backspace();
    return;
  }
  // A single-line box takes no control characters as text: Enter and Esc end at the filter.
  if (ch < 32 || ch == 127) return;
  // The lead byte is the high one: 0xB0A1 is inserted as B0 A1.
  if (ch > 0xFF) {
    char bytes[2] = {static_cast<char>(ch >> 8), static_cast<char>(ch & 0xFF)};
    Insert(std::string_view(bytes, 2));
  } else {
    char byte = static_cast<char>(ch);
    Insert(std::string_view(&byte, 1));
  }
}

void EditBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Backspace) {
    TypeChar(kBackspace);
    return;
  }
  if (event->key() == Qt::Key_Escape) return TypeChar(27);
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return TypeChar(13);
  const QString text = event->text();
  if (text.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    QWidget::keyPressEvent(event);
    return;
  }
  for (QChar c : text) {
    if (c.unicode() < 32 || c.unicode() == 127) continue;  // Delete is a key, not a character
    // A character whose conversion gives neither one nor two bytes is dropped.
    std::string bytes = gbk::FromUtf8(QString(c).toStdString());
    if (bytes.size() == 1)
      TypeChar(static_cast<unsigned char>(bytes[0]));
    else if (bytes.size() == 2)
      TypeChar(static_cast<unsigned char>(bytes[0]) << 8 | static_cast<unsigned char>(bytes[1]));
  }
}

void EditBox::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  emit focusChanged(true);
}

void EditBox::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  emit focusChanged(false);
}
