/*
 * Keeps the table's bytes in one shared, immutable string and stores the parts as views into it,
 * so copying a table copies no text and the views stay valid while any copy holds the buffer.
 */
#include "ime/code_table.h"

#include "platform/files.h"

CodeTable CodeTable::FromBytes(std::string_view bytes) {
  return FromShared(std::make_shared<const std::string>(bytes));
}

CodeTable CodeTable::FromShared(TableBytes bytes) {
  CodeTable table;
  if (!bytes) return table;
  table.bytes_ = std::move(bytes);
  const std::string_view whole = *table.bytes_;
  // Anything after a 26th "#" has no letter to belong to and is left out.
  std::size_t start = 0;
  while (table.codeTableParts_.size() < kMaxParts) {
    std::size_t cut = whole.find('#', start);
    // The last part needs no closing "#": "ab#" gives "ab" and an empty part, and an empty buffer
    // gives one empty part, so Empty() holds only without a buffer.
    if (cut == std::string_view::npos) {
      table.codeTableParts_.push_back(whole.substr(start));
      break;
    }
    table.codeTableParts_.push_back(whole.substr(start, cut - start));
    start = cut + 1;
  }
  return table;
}

std::string_view CodeTable::Part(int index) const {
  if (index < 1 || index > PartCount()) return {};
  return codeTableParts_[index - 1];
}

std::optional<CodeTable> ReadCodeTableFile(const std::string& path) {
  std::optional<std::string> bytes = files::ReadWhole(path);
  if (!bytes) return std::nullopt;
  return CodeTable::FromShared(std::make_shared<const std::string>(std::move(*bytes)));
}
