#pragma once
// A user's settings as stored in the user store: twelve elements joined by "■" (GBK A1 F6).
//
// Reading is forgiving, so a damaged or foreign text never loses the rest of the settings:
// - a missing element (a text of fewer than twelve) takes its start-up default; an element that is
//   present but empty is read by the element's own rule (an empty key-click element turns the
//   click off, an empty text kind is the English text, and so on);
// - elements after the twelfth are ignored;
// - a colour that is not a decimal number of at most 24 bits keeps its default colour;
// - the text is split at whole GBK characters only, so the trail byte of one character and the
//   lead byte of the next never read as a separator;
// - inside an element, "■" is written as ESC 's' and ESC itself as ESC ESC (ESC = 0x1B), so a
//   path that contains "■" comes back whole; a text without ESC reads exactly as before;
// - the text is never cut: a long one (two long paths) is stored whole.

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
inline constexpr int kSettingsElements = 12;

// The start-up defaults: 中文一, "5" minutes, click and music on, "默认" music, "自助餐", "普通".
UserSettings DefaultUserSettings();

std::string FormatSettingsText(const UserSettings& settings);
UserSettings ParseSettingsText(std::string_view text);

// The escape inside one element (exposed for the tests of the separator rule).
std::string EscapeSettingsElement(std::string_view element);
std::string UnescapeSettingsElement(std::string_view element);
