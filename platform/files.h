#pragma once
// File operations as the application uses them: paths are UTF-8 file-system paths, contents are
// bytes. Open files are small integer handles where 0 means none. Nothing here throws or reports
// on its own; every failure is a result the caller checks.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace files {

using Handle = int;

enum class OpenMode {
  Read,       // existing file, read only
  ReadWrite,  // existing file, read and write
  Create,     // read and write; created empty and private (0600) when missing, kept when present
};

bool Exists(const std::string& path);
bool IsDirectory(const std::string& path);
// The path of the entry in directory whose name equals name ignoring ASCII case, if any.
std::optional<std::string> FindCaseInsensitive(const std::string& directory, std::string_view name);

std::optional<std::string> ReadWhole(const std::string& path);
// Writes through a temporary file and a rename, so the old content survives a failed write; the
// new content is on the disk, under its name, when the call returns true.
bool WriteWhole(const std::string& path, std::string_view bytes);

// A file's fsync does not keep its name: a file created, renamed or removed is only sure to stay
// so after a power cut once its directory has been synced too. The operations below that create,
// rename or remove do that before they return true.
bool SyncDirectory(const std::string& dir);
bool SyncParentDirectory(const std::string& path);

// True when it exists afterwards; a directory made here is private to the user (0700).
bool CreateDirectory(const std::string& path);
bool Rename(const std::string& from, const std::string& to);
// Like Rename, but refuses when anything (even a dangling link) is already at to.
bool RenameNoReplace(const std::string& from, const std::string& to);
bool Delete(const std::string& path);

Handle Open(const std::string& path, OpenMode mode);
// A read-only handle over bytes in memory, read like a file: parsers and their fuzz targets take
// outside bytes without writing them to the disk first.
Handle OpenBytes(std::string bytes);
void Close(Handle handle);  // closing 0 or an unknown handle does nothing
bool IsOpen(Handle handle);

// One line without its line break (LF, with a CR before it removed); nullopt at the end of file.
std::optional<std::string> ReadLine(Handle handle);
// Up to count bytes; fewer at the end of the file.
std::string Read(Handle handle, std::size_t count);
// Writes all bytes at the position and flushes them to the disk before returning.
bool Write(Handle handle, std::string_view bytes);

bool Seek(Handle handle, std::int64_t position);  // from the start of the file, 0-based
bool SeekToEnd(Handle handle);
std::int64_t Position(Handle handle);  // -1 for a bad handle
std::int64_t Length(Handle handle);    // -1 for a bad handle
bool AtEnd(Handle handle);
// Deletes every byte from the current position on.
bool TruncateAtPosition(Handle handle);

}  // namespace files
