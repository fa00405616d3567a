/*
 * Reads the dictionary text in two stages over one shared Lines object. ReadHeader consumes the
 * lines up to "..." and returns the column names, IndexColumns turns them into positions, and
 * ReadDictSource then splits the remaining lines by those positions. Because the same Lines object
 * goes on, row numbers count from the top of the source, header included.
 */
#include "data/wubi/dict_source.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace ktq {

namespace {

std::string_view TrimSpace(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// A YAML scalar as the header writes column names: plain or quoted, maybe with a comment after.
std::string ColumnName(std::string_view item) {
  // The comment is cut off first, so that the closing quote is the last character when the quotes
  // are stripped.
  item = TrimSpace(item.substr(0, item.find(" #")));
  if (item.size() >= 2 && (item.front() == '"' || item.front() == '\'') &&
      item.back() == item.front())
    item = item.substr(1, item.size() - 2);
  return std::string(item);
}

// Positions of the columns in use; other columns are not recorded but still count when positions
// are worked out.
struct Columns {
  std::optional<std::size_t> text, code, weight;
};

Columns IndexColumns(const std::vector<std::string>& names) {
  Columns columns;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == "text") columns.text = i;
    if (names[i] == "code") columns.code = i;
    if (names[i] == "weight") columns.weight = i;
  }
  return columns;
}

// Reads the number at the start of the field. Overflow, "inf" and "nan" become 0; a NaN would
// break the ordering when rows are sorted by weight.
double ParseWeight(std::string_view field) {
  double weight = 0;
  auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), weight);
  if (ec != std::errc() || !std::isfinite(weight)) return 0;
  return weight;
}

// Empty fields are kept, so later columns hold their positions. A line without a tab gives one
// field.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const auto tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

// Walks the text line by line, without the line break and a CR before it.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  bool Next(std::string_view& line) {
    // Text that ends in a line break yields no extra empty line.
    if (pos_ >= text_.size()) return false;
    const auto end = text_.find('\n', pos_);
    line = text_.substr(pos_, end - pos_);
    pos_ = end == std::string_view::npos ? text_.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number_;
    return true;
  }
  std::size_t number() const { return number_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t number_ = 0;
};

// Reads the header up to "..."; nullopt when the header never ends. Without a "columns" key the
// column order is text, code, weight.
std::optional<std::vector<std::string>> ReadHeader(Lines& lines) {
  std::vector<std::string> names;
  bool inColumns = false;
  std::string_view line;
  while (lines.Next(line)) {
    if (TrimSpace(line) == "...") {
      if (names.empty()) names = {"text", "code", "weight"};
      return names;
    }
    const bool indented = !line.empty() && (line[0] == ' ' || line[0] == '\t');
    // Block style: the list goes on while lines are indented "- " items, and the first other line
    // ends it.
    if (inColumns && indented && TrimSpace(line).starts_with("- ")) {
      names.push_back(ColumnName(TrimSpace(line).substr(2)));
      continue;
    }
    inColumns = false;
    if (!line.starts_with("columns:")) continue;
    std::string_view rest = TrimSpace(line.substr(8));
    if (rest.starts_with('[')) {  // flow style: columns: [text, code]
      rest = rest.substr(1, rest.find(']') - 1);
      // For "[text, code]" the inner text has 10 characters: the comma at 4 yields "text", the
      // next search stops at 10 and yields "code", and start becomes 11, which ends the loop.
      for (std::size_t start = 0; start <= rest.size();) {
        const auto comma = std::min(rest.find(',', start), rest.size());
        names.push_back(ColumnName(rest.substr(start, comma - start)));
        start = comma + 1;
      }
    } else {
      inColumns = true;
    }
  }
  return std::nullopt;
}

}  // namespace

SourceReadResult ReadDictSource(std::string_view text) {
  SourceReadResult result;
  Lines lines(text);
  const auto names = ReadHeader(lines);
  if (!names) {
    result.error = "no end of the YAML header (a line \"...\")";
    return result;
  }
  const Columns columns = IndexColumns(*names);
  if (!columns.text || !columns.code) {
    result.error = "the header's columns name no \"text\" or no \"code\" column";
    return result;
  }
  std::string_view line;
  while (lines.Next(line)) {
    if (TrimSpace(line).empty() || line.starts_with('#')) continue;
    const auto fields = SplitTabs(line);
    // With the order text, code, weight a row needs at least two fields; a lone word is counted
    // and skipped. A missing weight is no reason to skip a row.
    if (fields.size() <= std::max(*columns.text, *columns.code)) {
      ++result.rowsWithoutCode;
      continue;
    }
    SourceRow row;
    row.word = fields[*columns.text];
    row.code = fields[*columns.code];
    if (columns.weight && *columns.weight < fields.size())
      row.weight = ParseWeight(fields[*columns.weight]);
    row.line = lines.number();
    result.rows.push_back(std::move(row));
  }
  return result;
}

}  // namespace ktq
