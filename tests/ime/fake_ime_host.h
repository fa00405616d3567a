#pragma once
// A stand-in for the window: an input box of one line that records every insertion and, like
// the comparison does, moves to the next line as soon as the line is full.

#include <string>
#include <vector>

#include "ime/ime_host.h"
#include "ime/wubi_engine.h"
#include "platform/gbk.h"

class FakeImeHost : public ImeHost {
 public:
  std::string box;             // inputBox text of the current line
  std::size_t maxLength = 40;  // maximum length of inputBox
  int column = 0;              // typingColumn
  int line = 0;                // typingLine
  std::string typed;           // everything that reached the box, over all lines
  std::vector<std::string> insertions;
  std::vector<std::string> completedLines;  // typedLines
  std::string tail = "<unset>";
  bool keyClickOn = false;
  int clicks = 0, beeps = 0, reopens = 0, statusChanges = 0;

  std::string_view InputText() const override { return box; }
  std::size_t InputMaxLength() const override { return maxLength; }
  int TypingColumn() const override { return column; }
  int TypingLine() const override { return line; }
  void InsertText(std::string_view text) override {
    insertions.emplace_back(text);
    typed += text;
    box += text;
    column += static_cast<int>(text.size());
    if (column >= static_cast<int>(maxLength)) {
      completedLines.resize(line + 1);
      completedLines[line] = box;
      box.clear();
      column = 0;
      ++line;
    }
  }
  void ReopenPreviousLine() override {
    ++reopens;
    --line;
    box = completedLines.at(line);
    column = static_cast<int>(box.size());
  }
  void SetInputTail(std::string t) override { tail = std::move(t); }
  bool KeyClickOn() const override { return keyClickOn; }
  void PlayKeyClick() override { ++clicks; }
  void Beep() override { ++beeps; }
  void StatusChanged() override { ++statusChanges; }

  // What the edit box does with a character the engine lets through.
  void Receive(int ch) {
    if (ch == 8) {
      if (box.empty()) return;
      std::size_t cut = box.size() >= 2 && !gbk::IsSingle(box[box.size() - 2]) ? 2 : 1;
      box.resize(box.size() - cut);
      column -= static_cast<int>(cut);
    } else if (ch >= 32) {
      InsertText(std::string(1, static_cast<char>(ch)));
    }
  }
};

// Types a key script: plain characters, and {bs} {esc} {enter} {ctrl} (a Ctrl release) and
// {punct} (a press on the punctuation switch). Returns the answer to the last character.
inline KeyAnswer TypeKeys(WubiEngine& engine, FakeImeHost& host, std::string_view keys) {
  KeyAnswer last = KeyAnswer::NoAnswer;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    int ch = static_cast<unsigned char>(keys[i]);
    if (keys[i] == '{') {
      std::size_t close = keys.find('}', i);
      std::string_view name = keys.substr(i + 1, close - i - 1);
      i = close;
      if (name == "ctrl") {
        engine.ToggleInputMode();
        continue;
      }
      if (name == "punct") {
        engine.TogglePunctuationMode();
        continue;
      }
      ch = name == "bs" ? 8 : name == "esc" ? 27 : 13;
    }
    last = engine.HandleInputChar(ch);
    if (last != KeyAnswer::Consume) host.Receive(ch);
  }
  return last;
}
