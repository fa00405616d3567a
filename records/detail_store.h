#pragma once
// The per-test detail in its SQLite file (detail_file.h). The record file stays exactly as it is;
// a saved test is tied to its record line, and tests whose line has left the record file (emptied
// by "清空" or the size question) are dropped at the next save and never loaded.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/detail_file.h"
#include "records/item_memory.h"
#include "records/test_detail.h"

namespace records {

// Adds test and drops every saved test whose record line is not among keptLines, in one
// transaction. A damaged file is put aside (".damaged") and a new one begun. False when nothing
// could be written; the file is then as it was.
// With fold, the memory states are brought forward by the test in the same transaction; the first
// time a file has them, by every test it keeps, oldest first.
bool SaveTestDetail(const std::string& path, const TestDetail& test,
                    const std::vector<std::string>& keptLines, const FoldTests& fold = {});

// The saved tests whose record lines are among lines, oldest first; empty without a readable
// file.
std::vector<TestDetail> LoadTestDetails(const std::string& path,
                                        const std::vector<std::string>& lines);

// The memory states; replayed is false while the saved tests have not been folded into them yet
// (a file from before they were kept, or none at all).
struct StoredMemories {
  MemoryStates states;
  bool replayed = false;
};
StoredMemories LoadMemories(const std::string& path);

// The learner's small per-user settings, kept in the same file by name. Nothing when the file or
// the name is not there; false when the value could not be written.
std::optional<std::int64_t> LoadLearnValue(const std::string& path, std::string_view name);
bool SaveLearnValue(const std::string& path, std::string_view name, std::int64_t value);

// The course items the learner has unlocked, in the order they were (GBK); empty without a file or
// before the first lesson. Saving replaces them all at once; false when nothing could be written.
std::vector<std::string> LoadCourseItems(const std::string& path);
bool SaveCourseItems(const std::string& path, const std::vector<std::string>& items);

}  // namespace records
