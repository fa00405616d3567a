/*
 * Records each message or file question before answering it from the front of its own queue, so
 * the record also holds questions the script did not foresee.
 */
#include "tests/support/scripted_dialogs.h"

#include <gtest/gtest.h>

Answer ScriptedDialogs::Message(const std::string& text, int style, const std::string& title) {
  shown.push_back({text, style, title, watchedVisible && watchedVisible()});
  // Plain messages use up no scripted answer; the queue lines up with questions alone.
  if (!message_style::HasCancel(style)) return Answer::Ok;
  if (answers.empty()) {
    ADD_FAILURE() << "unscripted question: " << text;
    return Answer::Cancel;
  }
  const Answer answer = answers.front();
  answers.pop_front();
  return answer;
}

std::optional<std::string> ScriptedDialogs::OpenFile(const std::string& title,
                                                     const std::string& filter) {
  fileDialogs.push_back(title + "|" + filter);
  // Unlike an unscripted question, running out here does not fail the test.
  if (files.empty()) return std::nullopt;
  std::optional<std::string> file = files.front();
  files.pop_front();
  return file;
}

std::vector<std::string> ScriptedDialogs::Messages() const {
  std::vector<std::string> lines;
  for (const Shown& s : shown)
    lines.push_back(s.text + "|" + std::to_string(s.style) + "|" + s.title);
  return lines;
}
