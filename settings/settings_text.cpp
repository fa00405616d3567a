#include "settings/settings_text.h"

#include <optional>
#include <vector>

#include "platform/gbk.h"

namespace {

constexpr char kEscape = '\x1B';
constexpr char kEscapedSeparator = 's';

// Bytes of the GBK character at position i: 1 or 2 (1 for a lead byte at the very end).
std::size_t CharLength(std::string_view text, std::size_t i) {
  return gbk::IsSingle(text[i]) || i + 1 >= text.size() ? 1 : 2;
}

// Splits at separators that start on a character boundary.
std::vector<std::string> SplitElements(std::string_view text) {
  std::vector<std::string> elements;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (text.substr(i, kSettingsSeparator.size()) == kSettingsSeparator) {
      elements.emplace_back(text.substr(start, i - start));
      i += kSettingsSeparator.size();
      start = i;
    } else {
      i += CharLength(text, i);
    }
  }
  elements.emplace_back(text.substr(start));
  return elements;
}

// A lead byte with no trail byte cannot be written back in front of a separator.
std::string DropDanglingLead(std::string element) {
  std::size_t i = 0;
  while (i < element.size() && !(i + 1 == element.size() && !gbk::IsSingle(element[i])))
    i += CharLength(element, i);
  element.resize(i);
  return element;
}

// The duration without its spaces: the longest part after the leading spaces that ends on a
// whole character other than a space. A space may be the second byte of a broken character; the
// part must not end in the middle of one, or what is written would not read back the same.
std::string TrimDuration(std::string_view text) {
  text = gbk::TrimLeft(text);
  std::size_t end = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = CharLength(text, i);
    if (n == 1 && !gbk::IsSingle(text[i])) break;  // a lead byte with no trail byte, at the end
    i += n;
    if (text[i - 1] != ' ') end = i;
  }
  return std::string(text.substr(0, end));
}

std::optional<Rgb> ReadColour(std::string_view element) {
  const std::string_view digits = gbk::Trim(element);
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
  }
  if (value > 0xFFFFFF) return std::nullopt;
  return static_cast<Rgb>(value);
}

}  // namespace

UserSettings DefaultUserSettings() {
  UserSettings s;
  s.testKind = gbk::FromUtf8("中文一");
  s.minutes = "5";
  s.keyClick = true;
  s.musicFile = gbk::FromUtf8("默认");
  s.customCaption = gbk::FromUtf8("自助餐");
  s.skinName = gbk::FromUtf8("普通");
  s.music = true;
  return s;
}

std::string EscapeSettingsElement(std::string_view element) {
  std::string out;
  for (std::size_t i = 0; i < element.size();) {
    const std::size_t n = CharLength(element, i);
    const std::string_view ch = element.substr(i, n);
    if (ch == kSettingsSeparator) {
      out += {kEscape, kEscapedSeparator};
    } else if (ch[0] == kEscape) {
      out += {kEscape, kEscape};
    } else {
      out += ch;
    }
    i += n;
  }
  return out;
}

std::string UnescapeSettingsElement(std::string_view element) {
  std::string out;
  for (std::size_t i = 0; i < element.size();) {
    if (element[i] == kEscape && i + 1 < element.size()) {
      if (element[i + 1] == kEscapedSeparator) {
        out += kSettingsSeparator;
        i += 2;
        continue;
      }
      if (element[i + 1] == kEscape) {
        out += kEscape;
        i += 2;
        continue;
      }
    }
    const std::size_t n = CharLength(element, i);
    out += element.substr(i, n);
    i += n;
  }
  return out;
}

std::string FormatSettingsText(const UserSettings& s) {
  const std::string elements[kSettingsElements] = {std::to_string(s.displayTextColor),
                                                   std::to_string(s.correctTextColor),
                                                   std::to_string(s.correctBackColor),
                                                   std::to_string(s.typedTextColor),
                                                   std::to_string(s.errorBackColor),
                                                   s.testKind,
                                                   TrimDuration(s.minutes),
                                                   s.keyClick ? "1" : "",
                                                   s.musicFile,
                                                   s.customCaption,
                                                   s.skinName,
                                                   s.music ? "1" : ""};
  std::string text;
  for (int i = 0; i < kSettingsElements; ++i) {
    if (i > 0) text += kSettingsSeparator;
    text += EscapeSettingsElement(DropDanglingLead(elements[i]));
  }
  return text;
}

UserSettings ParseSettingsText(std::string_view text) {
  std::vector<std::string> e = SplitElements(text);
  const std::size_t present = std::min<std::size_t>(e.size(), kSettingsElements);
  for (std::size_t i = 0; i < present; ++i) e[i] = UnescapeSettingsElement(DropDanglingLead(e[i]));
  UserSettings s = DefaultUserSettings();
  Rgb* colours[] = {&s.displayTextColor, &s.correctTextColor, &s.correctBackColor,
                    &s.typedTextColor, &s.errorBackColor};
  for (std::size_t i = 0; i < 5 && i < present; ++i)
    if (auto c = ReadColour(e[i])) *colours[i] = *c;
  if (present > 5) s.testKind = e[5];
  if (present > 6) s.minutes = e[6];
  if (present > 7) s.keyClick = e[7] == "1";
  if (present > 8) s.musicFile = e[8];
  // A caption is never empty: an empty one would leave a blank menu item.
  if (present > 9 && !e[9].empty()) s.customCaption = e[9];
  if (present > 10) s.skinName = e[10];
  if (present > 11) s.music = e[11] == "1";
  return s;
}
