#pragma once
// The lines of an image description as tokens: indentation, bare words, quoted texts and
// key=value attributes.

#include <string>
#include <string_view>
#include <vector>

namespace image_description {

struct Token {
  std::string key;    // empty for a plain token
  std::string value;  // the word or the text, without quotes
  bool quoted = false;
};

struct Line {
  int number = 0;  // from 1
  int indent = 0;  // leading spaces
  std::vector<Token> tokens;
};

// The non-empty, non-comment lines; error names the first malformed line (a tab in the
// indentation, an unclosed quote) and the lines are then incomplete.
std::vector<Line> SplitLines(std::string_view text, std::string& error);

}  // namespace image_description
