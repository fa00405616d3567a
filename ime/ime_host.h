#pragma once
// What the Wubi engine needs from the window that owns the hidden input box. Texts are GBK.

#include <cstddef>
#include <string>
#include <string_view>

class ImeHost {
 public:
  virtual ~ImeHost() = default;
  virtual std::string_view InputText() const = 0;      // current text of inputBox
  virtual std::size_t InputMaxLength() const = 0;      // maximum length of inputBox, in bytes
  virtual int TypingColumn() const = 0;                // typingColumn: bytes typed on this line
  virtual int TypingLine() const = 0;                  // typingLine: 0 to 6
  virtual void InsertText(std::string_view text) = 0;  // insert at the caret; compares at once
  virtual void ReopenPreviousLine() = 0;               // Backspace in an empty box past line 0
  virtual void SetInputTail(std::string tail) = 0;     // inputTail, taken before a Backspace
  virtual bool KeyClickOn() const = 0;                 // the key-click switch ("音效")
  virtual void PlayKeyClick() = 0;                     // keyClickSound once, not looped
  virtual void Beep() = 0;                             // the system beep
  virtual void StatusChanged() = 0;                    // status bar or captions changed: repaint
};
