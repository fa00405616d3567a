/*
 * Cuts a description into lines of tokens. SplitLines strips line breaks, measures the indentation
 * and drops blank and comment lines, then calls ReadToken until the line is used up. Both share
 * the position pos, which ReadToken moves past what it has read.
 */
#include "data/image/description_lines.h"

namespace image_description {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// A token from pos on: a word up to the next blank, a quoted text, or key= followed by either.
bool ReadToken(std::string_view line, std::size_t& pos, Token& token) {
  // A closing quote must be followed by a blank or the end of the line, and a quote inside a word
  // is refused. There is no escape for a quote within a text.
  auto readValue = [&](std::string& out, bool& quoted) {
    if (pos < line.size() && line[pos] == '"') {
      const auto close = line.find('"', pos + 1);
      if (close == std::string_view::npos) return false;
      out = std::string(line.substr(pos + 1, close - pos - 1));
      quoted = true;
      pos = close + 1;
      return pos >= line.size() || IsBlank(line[pos]);
    }
    const auto start = pos;
    while (pos < line.size() && !IsBlank(line[pos]) && line[pos] != '"') ++pos;
    out = std::string(line.substr(start, pos - start));
    return pos >= line.size() || IsBlank(line[pos]);
  };
  const auto start = pos;
  while (pos < line.size() && !IsBlank(line[pos]) && line[pos] != '=' && line[pos] != '"') ++pos;
  // Only the first '=' splits: a=b=c has the key "a" and the value "b=c". A token that starts with
  // '=' is a plain word.
  if (pos < line.size() && line[pos] == '=' && pos > start) {
    token.key = std::string(line.substr(start, pos - start));
    ++pos;
    return readValue(token.value, token.quoted);
  }
  pos = start;
  return readValue(token.value, token.quoted);
}

}  // namespace

std::vector<Line> SplitLines(std::string_view text, std::string& error) {
  std::vector<Line> lines;
  int number = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Counted before blank and comment lines are skipped, so numbers match the source text.
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    Line line{number, 0, {}};
    std::size_t pos = 0;
    while (pos < raw.size() && IsBlank(raw[pos])) {
      if (raw[pos] == '\t') {
        error = "line " + std::to_string(number) + ": indent with spaces, not tabs";
        return lines;
      }
      ++pos;
    }
    // A '#' starts a comment only as the first non-blank character; further on it belongs to a
    // token.
    if (pos == raw.size() || raw[pos] == '#') continue;
    line.indent = static_cast<int>(pos);
    while (pos < raw.size()) {
      Token token;
      if (!ReadToken(raw, pos, token)) {
        error = "line " + std::to_string(number) + ": unclosed or misplaced quote";
        return lines;
      }
      line.tokens.push_back(std::move(token));
      while (pos < raw.size() && IsBlank(raw[pos])) ++pos;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace image_description
