#include "settings/settings_text.h"

#include <vector>

#include "platform/gbk.h"

std::string FormatSettingsText(const UserSettings& s) {
  const std::string elements[] = {std::to_string(s.displayTextColor),
                                  std::to_string(s.correctTextColor),
                                  std::to_string(s.correctBackColor),
                                  std::to_string(s.typedTextColor),
                                  std::to_string(s.errorBackColor),
                                  s.testKind,
                                  std::string(gbk::Trim(s.minutes)),
                                  s.keyClick ? "1" : "",
                                  s.musicFile,
                                  s.customCaption,
                                  s.skinName,
                                  s.music ? "1" : ""};
  std::string text;
  for (const std::string& element : elements) {
    if (!text.empty() || &element != &elements[0]) text += kSettingsSeparator;
    text += element;
  }
  return text;
}

UserSettings ParseSettingsText(std::string_view text) {
  std::vector<std::string> e = gbk::Split(text, kSettingsSeparator);
  e.resize(12);  // at most twelve elements; missing ones are empty
  auto colour = [](const std::string& element) {
    return static_cast<Rgb>(gbk::ToNumber(element) & 0xFFFFFF);
  };
  UserSettings s;
  s.displayTextColor = colour(e[0]);
  s.correctTextColor = colour(e[1]);
  s.correctBackColor = colour(e[2]);
  s.typedTextColor = colour(e[3]);
  s.errorBackColor = colour(e[4]);
  s.testKind = e[5];
  s.minutes = e[6];
  s.keyClick = e[7] == "1";
  s.musicFile = e[8];
  s.customCaption = e[9];
  s.skinName = e[10];
  s.music = e[11] == "1";
  return s;
}
