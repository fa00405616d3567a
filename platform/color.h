#pragma once
// Colours as the program stores them: 24-bit RGB in an integer whose low byte is red, then green,
// then blue. One further value stands for "no text background".

#include <cstdint>

using Rgb = std::uint32_t;

inline constexpr Rgb kNoBackground = 0xFF000000u;

constexpr Rgb MakeRgb(int r, int g, int b) {
  return static_cast<Rgb>(r & 0xFF) | static_cast<Rgb>(g & 0xFF) << 8 |
         static_cast<Rgb>(b & 0xFF) << 16;
}
constexpr int RedOf(Rgb c) {
  return c & 0xFF;
}
constexpr int GreenOf(Rgb c) {
  return (c >> 8) & 0xFF;
}
constexpr int BlueOf(Rgb c) {
  return (c >> 16) & 0xFF;
}
