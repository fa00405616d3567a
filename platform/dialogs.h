#pragma once
// Questions and messages to the user. Texts are UTF-8 (they meet the toolkit here); the style is
// the message-box style value the behaviour names: 0 OK, 16 OK with an error icon, 33 OK/Cancel
// with a question icon, 48 OK with a warning icon, 64 OK with an information icon, 65 OK/Cancel
// with an information icon, 65601 = 65 brought to the foreground, + 256 makes the second button
// (Cancel) the default. Injected so tests can script the answers.

#include <optional>
#include <string>

enum class Answer { Ok, Cancel };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual Answer Message(const std::string& text, int style, const std::string& title) = 0;
  // filter is in the "描述|*.ext" form; returns the chosen path or nothing when cancelled.
  virtual std::optional<std::string> OpenFile(const std::string& title,
                                              const std::string& filter) = 0;
  virtual void Beep() = 0;
};

namespace message_style {
inline constexpr int kOk = 0;
inline constexpr int kError = 16;
inline constexpr int kQuestion = 33;
inline constexpr int kWarning = 48;
inline constexpr int kInformation = 64;
inline constexpr int kInformationOkCancel = 65;
inline constexpr int kForegroundFlag = 0x10000;
inline constexpr int kSecondButtonDefault = 0x100;
inline bool HasCancel(int style) {
  return (style & 0xF) == 1;
}
}  // namespace message_style
