#pragma once
// GBK bytes from a UTF-8 literal, as the program holds its text.

#include <string>
#include <string_view>

#include "platform/gbk.h"

inline std::string G(std::string_view utf8) {
  return gbk::FromUtf8(utf8);
}
