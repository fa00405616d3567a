#pragma once
// The bytes of the code table file, read once and shared read-only by the Wubi engine and the
// code lookup window, so the table is held in memory once however often the window is opened.
// A later read hands back the same buffer while the file is unchanged and reads it afresh when
// it has changed (its size, modification time or identity differ).

#include <cstdint>
#include <memory>
#include <string>

using TableBytes = std::shared_ptr<const std::string>;

class TableFile {
 public:
  // The whole file; null when it is missing or cannot be read.
  TableBytes Read(const std::string& path);

 private:
  struct Stamp {
    std::uintmax_t size = 0;
    std::int64_t modified = 0;  // nanoseconds
    std::uintmax_t inode = 0;
    bool operator==(const Stamp&) const = default;
  };
  static bool StampOf(const std::string& path, Stamp& stamp);

  std::string path_;
  Stamp stamp_;
  TableBytes bytes_;
};
