#pragma once
// Dialogs that answer from a script and remember every message, file question and beep. A
// question (a style with Cancel) that the script has no answer for fails the test.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

class ScriptedDialogs : public Dialogs {
 public:
  struct Shown {
    std::string text;
    int style = 0;
    std::string title;
    bool watchedVisible = false;  // what watchedVisible said while the message was up
  };

  ScriptedDialogs() = default;
  explicit ScriptedDialogs(std::deque<Answer> script) : answers(std::move(script)) {}

  Answer Message(const std::string& text, int style, const std::string& title) override;
  std::optional<std::string> OpenFile(const std::string& title, const std::string& filter) override;
  void Beep() override { ++beeps; }

  // "text|style|title" of every message, oldest first.
  std::vector<std::string> Messages() const;

  std::deque<Answer> answers;
  std::deque<std::optional<std::string>> files;  // answers to file questions; none is a cancel
  std::vector<Shown> shown;
  std::vector<std::string> fileDialogs;  // "title|filter" of every file question
  int beeps = 0;
  std::function<bool()> watchedVisible;  // e.g. whether a window was on screen
};
