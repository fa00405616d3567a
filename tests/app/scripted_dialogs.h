/*
 * Tests queue answers and file picks beforehand; calls take them front first, so entries must
 * stand in the order the calls come.
 */
#pragma once
// Dialogs that answer from a script and remember every question.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/dialogs.h"

class ScriptedDialogs : public Dialogs {
 public:
  struct Shown {
    std::string text;
    int style;
    std::string title;
  };
  std::deque<Answer> answers;
  std::deque<std::optional<std::string>> files;
  std::vector<Shown> shown;
  int beeps = 0;

  Answer Message(const std::string& text, int style, const std::string& title) override {
    shown.push_back({text, style, title});
    // A box without Cancel uses up no answer: {Ok, Cancel} still serves two questions with a
    // notice between them.
    if (!message_style::HasCancel(style)) return Answer::Ok;
    // Fails the test without aborting it, so the caller still gets an answer.
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected question: " << text;
      return Answer::Cancel;
    }
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  std::optional<std::string> OpenFile(const std::string&, const std::string&) override {
    // Unlike an unscripted question, this is no test failure.
    if (files.empty()) return std::nullopt;
    auto f = files.front();
    files.pop_front();
    return f;
  }
  void Beep() override { ++beeps; }
};
