#pragma once
// What the settings window reads from and changes in the main window: the settings state that
// lives in the main window's canvases, menu items and test text.

#include <optional>
#include <string>

#include "platform/color.h"

struct SettingsColors {
  Rgb displayText;
  Rgb correctText;
  Rgb correctBack;
  Rgb typedText;
  Rgb errorBack;  // also the colour of the error underline
  friend bool operator==(const SettingsColors&, const SettingsColors&) = default;
};

class SettingsHost {
 public:
  virtual ~SettingsHost() = default;

  virtual SettingsColors Colors() const = 0;
  // The five colours, and the error underline pen with errorBack.
  virtual void SetColors(const SettingsColors& colors) = 0;

  // testKind, GBK: "中文一", "中文二", "英文", "自助餐" (or whatever a stored text said).
  virtual std::string TestKind() const = 0;
  // The caption of the custom text item, UTF-8: "自助餐" or the chosen file's path.
  virtual std::string CustomTextCaption() const = 0;
  // Ticks the built-in text of the list's index (0 中文一, 1 中文二, anything else 英文).
  virtual void ChooseBuiltInText(int listIndex) = 0;
  // Ticks the custom item with the path as its caption (UTF-8).
  virtual void ChooseCustomText(const std::string& path) = 0;
  // The main window's dialog for test texts; the chosen path (UTF-8), nothing when cancelled.
  virtual std::optional<std::string> AskCustomTextFile() = 0;
  // Closes the open test text, so the next test opens the chosen one afresh.
  virtual void CloseTestFile() = 0;

  // The "音效" check mark.
  virtual bool KeySoundOn() const = 0;
  virtual void SetKeySound(bool on) = 0;
};
