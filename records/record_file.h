#pragma once
// The open record file of the logged-in user: opened at the main window's start-up, kept open and
// positioned at its end for the whole login, appended to after each test. Every operation takes
// the handle (0 = no file) and stays silent on failure; results are returned for callers that care.

#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs.h"
#include "platform/files.h"

namespace records {

// Above this many bytes the user is offered to empty the file at start-up.
inline constexpr std::int64_t kRecordFileSizeLimit = 10240;

// Opens userName's record file below appDir (UTF-8 path), creating "jl" and an empty file when
// missing. A file above the size limit brings the question whether to empty it. Returns the handle
// positioned at the end, or 0 (without asking anything) when the file cannot be opened or created.
files::Handle OpenRecordFile(std::string_view appDir, std::string_view userName, Dialogs& dialogs);

// Adds line at the end of the file; it is on the disk when the call returns. A failed write leaves
// the earlier lines as they were. A 0 handle does nothing.
bool AppendRecord(files::Handle recordFile, std::string_view line);

// The lines of the file without their line breaks, newest (last) first, up to the end of the file
// or the first empty line. The file stays positioned at its end.
std::vector<std::string> LoadHistory(files::Handle recordFile);

// Empties the file; its position is then its start, which is also its end.
bool ClearHistory(files::Handle recordFile);

// Closes the file and sets the handle to 0.
void CloseRecordFile(files::Handle& recordFile);

// A user renamed: closes the file, renames it to newName's file and reopens that at its end into
// recordFile. An existing file of newName is never overwritten; it is then the one reopened.
// Returns whether the rename itself happened.
bool RenameRecordFile(files::Handle& recordFile, std::string_view appDir, std::string_view oldName,
                      std::string_view newName);

// A user deleted: closes the file and deletes userName's record file.
bool DeleteRecordFile(files::Handle& recordFile, std::string_view appDir,
                      std::string_view userName);

}  // namespace records
