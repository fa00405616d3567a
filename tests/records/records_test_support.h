#pragma once
// Shared pieces of the record tests: a temporary application directory, scripted answers to the
// program's questions, and GBK text from UTF-8 literals.

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/gbk.h"

namespace records_test {

inline std::string G(const std::string& utf8) {
  return gbk::FromUtf8(utf8);
}

// A fresh directory that is removed with everything in it when the test ends.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "records-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct Question {
  std::string text, title;
  int style;
};

// Answers questions from a script (Ok once the script runs out) and remembers what was asked.
class ScriptedDialogs : public Dialogs {
 public:
  explicit ScriptedDialogs(std::deque<Answer> answers = {}) : answers_(std::move(answers)) {}
  Answer Message(const std::string& text, int style, const std::string& title) override {
    asked.push_back({text, title, style});
    if (answers_.empty()) return Answer::Ok;
    Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  std::optional<std::string> OpenFile(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  void Beep() override {}

  std::vector<Question> asked;

 private:
  std::deque<Answer> answers_;
};

}  // namespace records_test
