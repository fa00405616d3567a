#pragma once
// A readable listing of a program image: sections with their checks, the program's libraries,
// classes and methods, each window with its elements (menus and controls as indented trees),
// the constants with kinds and sizes, and the start-up window. Texts are shown as UTF-8.

#include <string>
#include <string_view>

#include "image/errors.h"

namespace image {

Result<std::string> DumpImage(std::string_view imageBytes);

}  // namespace image
