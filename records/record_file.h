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

// Opens userName's record file again at its end, creating it when missing, without the size
// question of the login; 0 when it cannot be opened.
files::Handle ReopenRecordFile(std::string_view appDir, std::string_view userName);

enum class RecordMove {
  Moved,
  NoFile,       // oldName has no record file: nothing to carry over
  TargetTaken,  // something is already under newName's file name; nothing moved
  Failed,
};

// A user renamed: gives oldName's record file newName's file name. The file should be closed. A
// file already under the new name holds someone's results and is never replaced or joined.
RecordMove MoveRecordFile(std::string_view appDir, std::string_view oldName,
                          std::string_view newName);

// A user deleted: closes the file and deletes userName's record file.
bool DeleteRecordFile(files::Handle& recordFile, std::string_view appDir,
                      std::string_view userName);

}  // namespace records
