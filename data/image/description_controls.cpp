/*
 * Turns the tokens of one control line into an image::Control. ReadControlLine checks the kind and
 * the name, then hands the remaining tokens to ReadControlParts, which fills in place, size,
 * caption and flags itself and passes key=value tokens on to ReadAttribute. Errors travel back as
 * optional strings: nullopt means success, a text describes the fault. After an error the control
 * may already be partly filled, so its contents should not be used.
 */
#include "data/image/description_controls.h"

#include <charconv>

#include "platform/gbk.h"

namespace image_description {

namespace {

using image::ControlType;

// The number must fill the whole text, so "12px" fails, as does a leading blank or '+'. A minus
// sign is accepted; callers that need non-negative numbers test for that themselves. value may be
// overwritten even when the result is false.
bool ToInt(std::string_view text, std::int32_t& value) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// "X,Y" or "WxH".
bool ReadPair(std::string_view text, char separator, std::int32_t& a, std::int32_t& b) {
  // Only the first separator splits, so "1,2,3" leaves "2,3" for ToInt, which refuses it.
  const auto at = text.find(separator);
  return at != std::string_view::npos && ToInt(text.substr(0, at), a) &&
         ToInt(text.substr(at + 1), b);
}

// "R,G,B" as the image stores colours: 0x00BBGGRR.
bool ReadColour(std::string_view text, std::uint32_t& colour) {
  std::int32_t parts[3];
  for (int i = 0; i < 3; ++i) {
    // The last part takes everything that remains, so a fourth number makes ToInt fail.
    // "255,128,0" gives 0x000080FF.
    const auto comma = i < 2 ? text.find(',') : text.size();
    if (comma == std::string_view::npos || !ToInt(text.substr(0, comma), parts[i]) ||
        parts[i] < 0 || parts[i] > 255) {
      return false;
    }
    text.remove_prefix(i < 2 ? comma + 1 : comma);
  }
  colour = static_cast<std::uint32_t>(parts[0] | parts[1] << 8 | parts[2] << 16);
  return true;
}

std::optional<std::string> ReadAttribute(const Token& token, const PictureLookup& pictures,
                                         image::Control& control) {
  namespace p = image::property;
  const std::string& v = token.value;
  std::int32_t number = 0;
  std::uint32_t colour = 0;
  // Returns nullopt so that each branch can store its property and report success in one
  // statement. Properties are appended without a search for an earlier one with the same key.
  auto add = [&](std::uint16_t key, std::string value) {
    control.properties.push_back({key, std::move(value)});
    return std::nullopt;
  };
  if (token.key == "font") return add(p::kFontName, gbk::FromUtf8(v));
  // Both keys fill the same property: items="a|b" is stored as two lines split by CR LF, while a
  // filter keeps its bars.
  if (token.key == "items" || token.key == "filter") {
    return add(p::kItems,
               gbk::FromUtf8(token.key == "items" ? gbk::ReplaceAll(v, "|", "\r\n") : v));
  }
  if (token.key == "picture") {
    auto bytes = pictures(v);
    if (!bytes) return "no picture named " + v;
    return add(p::kPicture, std::move(*bytes));
  }
  if (token.key == "textcolour" || token.key == "backcolour") {
    if (!ReadColour(v, colour)) return "colour " + v + " is not R,G,B";
    return add(token.key == "textcolour" ? p::kTextColour : p::kBackColour,
               image::U32Property(colour));
  }
  // 0 stands for "no such attribute", so a property key used here must not be 0.
  const std::uint16_t numberKey = token.key == "size"        ? p::kFontSize
                                  : token.key == "interval"  ? p::kInterval
                                  : token.key == "maxlength" ? p::kMaxLength
                                                             : 0;
  if (numberKey == 0) return "unknown attribute " + token.key;
  if (!ToInt(v, number) || number < 0) return token.key + "=" + v + " is not a number";
  return add(numberKey, image::U32Property(static_cast<std::uint32_t>(number)));
}

}  // namespace

std::optional<ControlType> ControlKind(std::string_view word) {
  struct Kind {
    std::string_view word;
    ControlType type;
  };
  static constexpr Kind kKinds[] = {
      {"edit", ControlType::EditBox},    {"picture", ControlType::PictureBox},
      {"frame", ControlType::Frame},     {"canvas", ControlType::Canvas},
      {"label", ControlType::Label},     {"button", ControlType::Button},
      {"check", ControlType::CheckBox},  {"combo", ControlType::ComboBox},
      {"list", ControlType::ListBox},    {"choice", ControlType::ChoiceBox},
      {"tabs", ControlType::TabControl}, {"colour", ControlType::ColourPicker},
      {"link", ControlType::Hyperlink},  {"filedialog", ControlType::OpenFileDialog},
      {"timer", ControlType::Timer},
  };
  for (const Kind& k : kKinds) {
    if (k.word == word) return k.type;
  }
  return std::nullopt;
}

std::optional<std::string> ReadControlParts(const std::vector<Token>& tokens,
                                            const PictureLookup& pictures,
                                            image::Control& control) {
  bool hasPlace = false, hasSize = false, hasCaption = false;
  for (const Token& t : tokens) {
    // The order of the tests matters: a quoted "hidden" is a caption, while the bare word is a
    // flag.
    if (!t.key.empty()) {
      if (auto error = ReadAttribute(t, pictures, control)) return error;
    } else if (t.quoted) {
      if (hasCaption) return "a second caption \"" + t.value + "\"";
      hasCaption = true;
      control.properties.push_back({image::property::kCaption, gbk::FromUtf8(t.value)});
    } else if (t.value == "hidden" || t.value == "disabled") {
      control.flags |= t.value == "hidden" ? image::kControlHidden : image::kControlDisabled;
    } else if (!hasPlace && ReadPair(t.value, ',', control.left, control.top)) {
      // A second X,Y now skips this branch, fails as a size and ends as an error. Places may be
      // negative, sizes may not.
      hasPlace = true;
    } else if (!hasSize && ReadPair(t.value, 'x', control.width, control.height) &&
               control.width >= 0 && control.height >= 0) {
      hasSize = hasPlace = true;  // a place given after the size would be out of order
    } else {
      return "cannot read " + t.value;
    }
  }
  return std::nullopt;
}

std::optional<std::string> ReadControlLine(const Line& line, const PictureLookup& pictures,
                                           ControlLine& out) {
  const auto& tokens = line.tokens;
  const auto kind = ControlKind(tokens[0].value);
  // The line must hold at least one token, which SplitLines guarantees. ControlKind sees only the
  // value, so without the key and quote tests "x=label" would pass as a label.
  if (!kind || !tokens[0].key.empty() || tokens[0].quoted) {
    return "unknown control kind " + tokens[0].value;
  }
  if (tokens.size() < 2 || tokens[1].quoted || !tokens[1].key.empty()) {
    return "a control needs a name (\"-\" for none)";
  }
  out.type = *kind;
  out.name = tokens[1].value;
  const std::vector<Token> rest(tokens.begin() + 2, tokens.end());
  return ReadControlParts(rest, pictures, out.control);
}

}  // namespace image_description
