#pragma once
// Where a user's per-test detail lives: an SQLite file beside the record file, named after it
// ("jl/" + record file name + ".db"). It follows the record file's name rule, and since every
// record file name ends in ".jl", a record file and a detail file never share a name. Renaming or
// deleting the account carries it along or removes it.

#include <string>
#include <string_view>

#include "records/record_file.h"

namespace records {

// dataDir: the directory that holds "jl" (UTF-8).
std::string DetailFilePath(std::string_view dataDir, std::string_view userName);

// A user renamed: the detail file goes with the record file. Nothing is replaced under the new
// name.
RecordMove MoveDetailFile(std::string_view dataDir, std::string_view oldName,
                          std::string_view newName);

// A user deleted: the detail file (and a journal or a damaged copy put aside) goes too.
bool DeleteDetailFile(std::string_view dataDir, std::string_view userName);

}  // namespace records
