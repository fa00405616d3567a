#pragma once
// Reader of the packaged Wubi dictionary (wubi86.dict.yaml): a YAML header up to the line "...",
// whose "columns" list names the order of the tab-separated columns below it; then one word per
// line. Lines starting with '#' are comments.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ktq {

struct SourceRow {
  std::string word;      // UTF-8, as in the source
  std::string code;      // as in the source, not yet checked
  double weight = 0;     // 0 when the line has none or it is not a number
  std::size_t line = 0;  // 1-based line number in the source
};

struct SourceReadResult {
  std::vector<SourceRow> rows;
  std::size_t rowsWithoutCode = 0;  // lines too short to hold the code column
  std::string error;                // set when the source is not a dictionary at all
};

SourceReadResult ReadDictSource(std::string_view text);

}  // namespace ktq
