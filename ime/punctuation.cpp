#include "ime/punctuation.h"

#include <array>

// clang-format off
constexpr char punctuationTable[105] =
    "`\xA1\xA4" "~\xA1\xAB" "!\xA3\xA1" "@\xA3\xC0" "#\xA3\xA3" "$\xA3\xA4" "%\xA3\xA5"
    "&\xA3\xA6" "*\xA1\xC1" "(\xA3\xA8" ")\xA3\xA9" "^\xA1\xAD\xA1\xAD" "-\xA3\xAD"
    "_\xA1\xAA\xA1\xAA" "=\xA3\xBD" "+\xA3\xAB" ",\xA3\xAC" ".\xA1\xA3" "/\xA1\xA2"
    "\\\xA1\xA2" "?\xA3\xBF" "[\xA1\xB2" "]\xA1\xB3" "{\xA3\xFB" "}\xA3\xFD" ":\xA3\xBA"
    ";\xA3\xBB" "'\xA1\xAE\xA1\xAF" "\"\xA1\xB0\xA1\xB1" "<\xA1\xB6" ">\xA1\xB7" "|\xA3\xFC";
// clang-format on

namespace {

// Keys are ASCII and replacement bytes are not, so a walk over the bytes below 128 visits exactly
// the key positions. Built once at compile time: a key press costs one array read.
constexpr std::array<signed char, 128> BuildKeyIndex() {
  std::array<signed char, 128> index{};
  for (auto& slot : index) slot = -1;
  for (int pos = 0; pos < 104; ++pos) {
    auto b = static_cast<unsigned char>(punctuationTable[pos]);
    if (b < 128) index[b] = static_cast<signed char>(pos);
  }
  return index;
}

}  // namespace

int FindPunctuationKey(unsigned char key) {
  static constexpr std::array<signed char, 128> kKeyIndex = BuildKeyIndex();
  return key < 128 ? kKeyIndex[key] : -1;
}

// A replacement runs from its key to the next key (the next byte below 128), so the walk needs no
// list of which keys give two characters; characters are compared only where they start.
std::string PunctuationKeysFor(std::string_view ch) {
  std::string keys;
  if (ch.size() != 2) return keys;
  const std::string_view table = PunctuationTableText();
  std::size_t pos = 0;
  while (pos < table.size()) {
    const char key = table[pos++];
    bool gives = false;
    for (; pos < table.size() && static_cast<unsigned char>(table[pos]) >= 128; pos += 2)
      gives = gives || table.substr(pos, 2) == ch;
    if (gives) keys += key;
  }
  return keys;
}

namespace {

std::string TakeQuote(const char* pair, int& toggle) {
  std::string quote(pair + toggle, 2);
  toggle = 2 - toggle;
  return quote;
}

}  // namespace

std::string PunctuationReplacement(unsigned char key, int& doubleQuoteToggle,
                                   int& singleQuoteToggle) {
  int pos = FindPunctuationKey(key);
  if (pos < 0) return {};
  const char* after = punctuationTable + pos + 1;
  switch (key) {
    case '"':
      return TakeQuote(after, doubleQuoteToggle);
    case '\'':
      return TakeQuote(after, singleQuoteToggle);
    case '^':
    case '_':
      return std::string(after, 4);
    default:
      return std::string(after, 2);
  }
}
