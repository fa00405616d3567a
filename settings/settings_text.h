#pragma once
// A user's settings as stored in the user store: twelve elements joined by "■" (GBK A1 F6).

#include <string>
#include <string_view>

#include "platform/color.h"

struct UserSettings {
  Rgb displayTextColor = MakeRgb(221, 238, 255);
  Rgb correctTextColor = MakeRgb(0, 0, 128);
  Rgb correctBackColor = MakeRgb(252, 240, 224);
  Rgb typedTextColor = MakeRgb(255, 221, 255);
  Rgb errorBackColor = MakeRgb(189, 0, 0);
  std::string testKind;   // GBK: "中文一", "中文二", "英文" or "自助餐"
  std::string minutes;    // the text of the duration box
  bool keyClick = true;   // "音效"
  std::string musicFile;  // GBK "默认" or a path
  std::string customCaption;
  std::string skinName;  // GBK
  bool music = true;     // "音乐"
};

inline constexpr std::string_view kSettingsSeparator = "\xA1\xF6";  // ■

std::string FormatSettingsText(const UserSettings& settings);
// Missing elements read as empty; colours read as decimal numbers (text that is no number is 0).
UserSettings ParseSettingsText(std::string_view text);
