#pragma once
// A single-line edit box on GBK bytes, as the typing run needs it: the maximum length counts bytes,
// every change raises the change notification synchronously (so the handler may change the box
// again from inside it), and a character filter sees each typed character before the box does.
// It draws nothing: the typed text is shown elsewhere.

#include <QWidget>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class EditBox : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kBackspace = 8;

  explicit EditBox(QWidget* parent = nullptr);

  const std::string& Text() const { return text_; }
  std::size_t Length() const { return text_.size(); }
  std::size_t MaxLength() const { return maxLength_; }
  void SetMaxLength(std::size_t bytes) { maxLength_ = bytes; }
  std::size_t Caret() const { return caret_; }
  void SetCaret(std::size_t position) { caret_ = std::min(position, text_.size()); }

  // Replaces the whole text (not cut to the maximum length) and notifies.
  void SetText(std::string_view gbk);
  // Inserts at the caret, as typing would, and notifies. Text beyond the maximum length is cut at a
  // character boundary, but the first character always goes in while the box is below its maximum
  // or empty (so a line with no room left, or an empty line, still takes the character that ends
  // it). Returns false when nothing went in.
  bool Insert(std::string_view gbk);
  // Removes the character before the caret and notifies; false when there was none.
  bool Backspace();

  // Runs before a typed character (a byte, or lead << 8 | trail for a double-byte one, or 8 for
  // Backspace) reaches the box; return false to keep it out.
  void SetCharFilter(std::function<bool(int ch)> filter) { filter_ = std::move(filter); }
  void SetOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }

  // A character as if typed: filter first, then insertion or Backspace. Control characters (Enter
  // 13, Esc 27, Delete 127, ...) are never inserted; Enter and Esc typed as keys reach the filter.
  void TypeChar(int ch);

 signals:
  void focusChanged(bool hasFocus);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Notify() {
    if (onChanged_) onChanged_();
  }

  std::string text_;
  std::size_t maxLength_ = 30000;
  std::size_t caret_ = 0;
  std::function<bool(int)> filter_;
  std::function<void()> onChanged_;
};
