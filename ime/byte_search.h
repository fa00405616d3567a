#pragma once
// Plain byte search for the code table. A code pattern starts with its code-length byte, which
// stands in nearly every entry, so a search that stops at every occurrence of the first byte
// crawls; this one tests the first and the last byte of the pattern sixteen places at a time.

#include <cstddef>
#include <string_view>

// Position of the first occurrence of pattern in text at or after from; npos when there is none.
// Same answers as std::string_view::find.
std::size_t FindBytes(std::string_view text, std::string_view pattern, std::size_t from);
