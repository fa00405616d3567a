#pragma once
// The input box as the edit box behaves, without a widget: every change notifies the board at
// once, inside the change. Shared by the board's tests and its benchmark.

#include <string>

#include "app/typing_board.h"
#include "platform/gbk.h"

class StringInput : public InputBoxPort {
 public:
  TypingBoard* board = nullptr;
  std::string text;
  std::size_t max = 0;

  const std::string& Text() const override { return text; }
  std::size_t MaxLength() const override { return max; }
  void SetMaxLength(std::size_t bytes) override { max = bytes; }
  void SetText(std::string_view gbkText) override {
    text = gbkText;
    board->CompareInput();
  }
  void CaretToEnd() override {}

  void Type(std::string_view gbkText) {
    text += gbkText;
    board->CompareInput();
  }
  // As the input method does: the tail is kept before the last character goes.
  void Backspace() {
    if (text.empty()) return;
    board->SetInputTail(text.substr(text.size() >= 2 ? text.size() - 2 : 0));
    std::size_t pos = 0, start = 0;
    while (pos < text.size()) start = pos, pos += gbk::CharWidthAt(text, pos);
    text.erase(start);
    board->CompareInput();
  }
};
