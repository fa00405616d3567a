#pragma once
// The Wubi code table "ktq.wb": one byte text cut at every "#" into at most 26 parts, part i
// holding the codes that start with the i-th letter. A part is a run of entries
// [code length L][L code letters][word length N][2N word bytes] with no separators.
// The parts are views into one read-only buffer that copies of the table (and the code lookup
// window) share.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ime/table_file.h"

class CodeTable {
 public:
  static constexpr int kMaxParts = 26;

  CodeTable() = default;  // no parts: no code finds a word
  static CodeTable FromBytes(std::string_view bytes);
  static CodeTable FromShared(TableBytes bytes);

  // Part index (1 = "a" … 26 = "z"); empty for a part the table does not have.
  std::string_view Part(int index) const;
  int PartCount() const { return static_cast<int>(codeTableParts_.size()); }
  bool Empty() const { return codeTableParts_.empty(); }
  // The whole file the parts were cut from; null for the empty table.
  const TableBytes& Bytes() const { return bytes_; }

 private:
  TableBytes bytes_;
  std::vector<std::string_view> codeTableParts_;
};

// The table from a file; nothing when the file cannot be read.
std::optional<CodeTable> ReadCodeTableFile(const std::string& path);
