#pragma once
// GBK (code page 936) byte text: the form every measured text takes inside the program.
// A byte below 127 is a one-byte character; any other byte starts a two-byte character.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace gbk {

inline bool IsSingle(unsigned char b) {
  return b < 127;
}
inline bool IsSingle(char b) {
  return IsSingle(static_cast<unsigned char>(b));
}

// Width in bytes (1 or 2) of the character starting at pos; 0 at or past the end.
std::size_t CharWidthAt(std::string_view text, std::size_t pos);

// Length of the longest beginning of text, at most maxBytes long, that ends on a whole character.
std::size_t WholeCharPrefix(std::string_view text, std::size_t maxBytes);

// Whether text is exactly one character: a one-byte one, or a lead byte with a GBK trail byte.
bool IsOneChar(std::string_view text);

// Unicode conversions. Characters that GBK cannot hold become '?'; invalid input bytes become
// U+FFFD (to UTF-8). Both never fail.
std::string FromUtf8(std::string_view utf8);
std::string ToUtf8(std::string_view gbkText);
// True when every character of utf8 has a GBK form.
bool EncodesInGbk(std::string_view utf8);
bool IsValidUtf8(std::string_view bytes);

// Space trimming (byte 32 only, as the text operations of the program do).
std::string_view TrimRight(std::string_view text);
std::string_view TrimLeft(std::string_view text);
std::string_view Trim(std::string_view text);

std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// Leading decimal number after spaces are removed; text that is not a number counts as 0.
long long ToNumber(std::string_view text);

}  // namespace gbk
