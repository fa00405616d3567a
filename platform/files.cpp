/*
 * Wraps POSIX and stdio calls in two groups: functions that take a path and finish in one call,
 * and functions that work on a handle between Open or OpenBytes and Close. A handle is a key into
 * one process-wide table, which owns the stream and, for content in memory, the bytes under it.
 * Handle functions look the key up first, so an unknown handle is caught before any stdio call.
 * Where a name is created, moved or removed, the directory holding it is synced before success is
 * returned. The table has no lock, so callers on several threads must take turns.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>

namespace files {

namespace {

struct OpenFile {
  std::FILE* stream = nullptr;
  // The bytes behind a memory handle; a stable address for the stream's whole life.
  std::unique_ptr<std::string> bytes;
};

// Handles start at 1 and are never reused within a run, so a stale handle cannot reach a new file.
struct HandleTable {
  std::map<Handle, OpenFile> open;
  Handle next = 1;
};

// Built on first use, so it is ready even for a call made during static initialisation.
HandleTable& Table() {
  static HandleTable table;
  return table;
}

std::FILE* StreamOf(Handle handle) {
  auto& open = Table().open;
  auto it = open.find(handle);
  return it == open.end() ? nullptr : it->second.stream;
}

}  // namespace

bool Exists(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::string> FindCaseInsensitive(const std::string& directory,
                                               std::string_view name) {
  std::string dir = directory.empty() ? "." : directory;
  std::string exact = dir + (dir.back() == '/' ? "" : "/") + std::string(name);
  // The exact spelling wins when several entries differ only in case. Otherwise the first match in
  // readdir order is taken, and that order is not sorted. With an empty directory, "Data.txt" can
  // come back as "./data.TXT".
  if (Exists(exact)) return exact;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return std::nullopt;
  std::optional<std::string> found;
  std::string wanted(name);
  while (dirent* entry = ::readdir(d)) {
    if (::strcasecmp(entry->d_name, wanted.c_str()) == 0) {
      found = dir + (dir.back() == '/' ? "" : "/") + entry->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

std::optional<std::string> ReadWhole(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string bytes;
  // Sized once from the file's length (the code table is most of a megabyte), so the bytes are
  // neither copied as they grow nor kept in a buffer twice their size.
  struct stat info {};
  // The size is only a hint: the loop below reads until nothing more comes, so a file that reports
  // 0 or grows meanwhile is still read to its end.
  if (::fstat(::fileno(f), &info) == 0 && info.st_size > 0)
    bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must be
  // asked before fclose ends the stream.
  bool failed = std::ferror(f);
  std::fclose(f);
  if (failed) return std::nullopt;
  return bytes;
}

namespace {

// write may take only part of the bytes: if 4 of 10 go out, the next round starts at offset 4 with
// 6 left. A result of 0 counts as failure, so the loop cannot spin.
bool WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Works on the text alone: "a/b" gives "a", "b" gives "." and "/b" gives "/", where a plain cut
// would leave an empty path.
std::string ParentOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool SyncDirectory(const std::string& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

// Trailing slashes go first, because ParentOf("/a/b/") would give "/a/b" itself instead of "/a". A
// lone "/" is kept.
bool SyncParentDirectory(const std::string& path) {
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  return SyncDirectory(ParentOf(trimmed));
}

bool WriteWhole(const std::string& path, std::string_view bytes) {
  // The temporary file lies beside the target, since a rename cannot cross file systems.
  std::string temporary = path + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  // The bytes must be on the disk before the rename, or a power cut could leave the new name on
  // incomplete content.
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // close stands first so that it runs even after a failed write; its own error counts as a
  // failure too.
  ok = ::close(fd) == 0 && ok;
  if (ok && ::rename(temporary.c_str(), path.c_str()) == 0) return SyncParentDirectory(path);
  ::unlink(temporary.c_str());
  return false;
}

bool CreateDirectory(const std::string& path) {
  if (IsDirectory(path)) return true;
  if (::mkdir(path.c_str(), 0700) == 0) return SyncParentDirectory(path);
  // mkdir also fails when someone else made the directory after the first check; this second look
  // turns that case into success.
  return IsDirectory(path);
}

bool Rename(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) return false;
  const bool toSynced = SyncParentDirectory(to);
  // A move between directories changes both, so both are synced, and the source is synced even if
  // the target's sync failed. False can therefore also mean that the rename took place but a sync
  // did not succeed.
  return ParentOf(from) == ParentOf(to) ? toSynced : SyncParentDirectory(from) && toSynced;
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  // One step, so nothing can appear at to between a check and the rename.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    const bool toSynced = SyncParentDirectory(to);
    return ParentOf(from) == ParentOf(to) ? toSynced : SyncParentDirectory(from) && toSynced;
  }
  if (errno != EINVAL && errno != ENOSYS) return false;  // EINVAL: the file system cannot do it
#endif
  // lstat does not follow links, so a dangling link counts as present here, while Exists would
  // call it missing.
  struct stat st;
  if (to.empty() || ::lstat(to.c_str(), &st) == 0) return false;
  return Rename(from, to);
}

bool Delete(const std::string& path) {
  // remove takes a file or an empty directory; a directory with entries makes it fail.
  return std::remove(path.c_str()) == 0 && SyncParentDirectory(path);
}

Handle Open(const std::string& path, OpenMode mode) {
  // fopen can open a directory for reading and fail only at the first read, so directories are
  // refused here.
  if (path.empty() || IsDirectory(path)) return 0;
  std::FILE* f = nullptr;
  switch (mode) {
    case OpenMode::Read:
      f = std::fopen(path.c_str(), "rb");
      break;
    case OpenMode::ReadWrite:
      f = std::fopen(path.c_str(), "r+b");
      break;
    case OpenMode::Create: {
      // O_EXCL shows whether this call made the file, and only then does the parent need a sync.
      // An existing file is opened again without O_CREAT or O_TRUNC, which keeps its content and
      // mode.
      int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      // A new file's name must outlive a power cut as its contents will.
      if (fd >= 0 && !SyncParentDirectory(path)) {
        ::close(fd);
        return 0;
      }
      if (fd < 0 && errno == EEXIST) fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
      if (fd >= 0) {
        // From here fclose also closes the descriptor; if fdopen fails, it is still ours to close.
        f = ::fdopen(fd, "r+b");
        if (!f) ::close(fd);
      }
      break;
    }
  }
  if (!f) return 0;
  auto& table = Table();
  Handle handle = table.next++;
  table.open[handle] = OpenFile{f, nullptr};
  return handle;
}

Handle OpenBytes(std::string bytes) {
  // fmemopen reads the caller's buffer in place. A short string keeps its bytes inside the string
  // object, so moving a plain string into the table would shift them; on the heap they stay put.
  auto owned = std::make_unique<std::string>(std::move(bytes));
  std::FILE* f = ::fmemopen(owned->data(), owned->size(), "r");
  if (!f) return 0;
  auto& table = Table();
  Handle handle = table.next++;
  table.open[handle] = OpenFile{f, std::move(owned)};
  return handle;
}

void Close(Handle handle) {
  auto& open = Table().open;
  auto it = open.find(handle);
  if (it == open.end()) return;
  // The stream goes before the entry, because erasing the entry frees the bytes a memory stream
  // reads from.
  std::fclose(it->second.stream);
  open.erase(it);
}

bool IsOpen(Handle handle) {
  return StreamOf(handle) != nullptr;
}

std::optional<std::string> ReadLine(Handle handle) {
  std::FILE* f = StreamOf(handle);
  if (!f) return std::nullopt;
  std::string line;
  int c;
  // Tells an empty line from the end of the file: "ab\r\n\n" gives "ab", then "", then nullopt.
  bool any = false;
  while ((c = std::fgetc(f)) != EOF) {
    any = true;
    if (c == '\n') break;
    line += static_cast<char>(c);
  }
  if (!any) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::string Read(Handle handle, std::size_t count) {
  std::FILE* f = StreamOf(handle);
  if (!f || count == 0) return {};
  // The whole count is allocated before reading, so callers should keep it within reason. An error
  // and the end of the file both show only as fewer bytes.
  std::string bytes(count, '\0');
  std::size_t n = std::fread(bytes.data(), 1, count, f);
  bytes.resize(n);
  return bytes;
}

bool Write(Handle handle, std::string_view bytes) {
  std::FILE* f = StreamOf(handle);
  if (!f || std::fflush(f) != 0) return false;
  const int fd = ::fileno(f);
  // The stream's position is the one the caller knows; the descriptor's own offset may be further
  // on after buffered reading. pwrite takes an explicit offset and does not depend on it.
  const off_t start = ::ftello(f);
  struct stat st;
  // A memory stream has no descriptor, so a handle from OpenBytes is refused here.
  if (fd < 0 || start < 0 || ::fstat(fd, &st) != 0) return false;
  // Straight to the descriptor: bytes of a failed write must not wait in a stream buffer and reach
  // the file later.
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::pwrite(fd, bytes.data() + done, bytes.size() - done, start + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  // With an old size of 100 and a start of 90, a write that stops after 15 bytes reaches 105 and
  // is cut back to 100. Bytes 90 to 99 keep what was written over them.
  const bool ok = done == bytes.size() && ::fsync(fd) == 0;
  // What a failed write added past the old end is cut off again, so the file holds no torn tail.
  if (!ok && done > 0 && start + static_cast<off_t>(done) > st.st_size)
    (void)::ftruncate(fd, std::max<off_t>(st.st_size, start));
  ::fseeko(f, ok ? start + static_cast<off_t>(done) : start, SEEK_SET);
  return ok;
}

bool Seek(Handle handle, std::int64_t position) {
  std::FILE* f = StreamOf(handle);
  return f && position >= 0 && ::fseeko(f, position, SEEK_SET) == 0;
}

bool SeekToEnd(Handle handle) {
  std::FILE* f = StreamOf(handle);
  return f && ::fseeko(f, 0, SEEK_END) == 0;
}

std::int64_t Position(Handle handle) {
  std::FILE* f = StreamOf(handle);
  return f ? ::ftello(f) : -1;
}

std::int64_t Length(Handle handle) {
  auto& open = Table().open;
  auto it = open.find(handle);
  if (it == open.end()) return -1;
  // Memory handles have no descriptor for fstat, so the length comes from the string.
  if (it->second.bytes) return static_cast<std::int64_t>(it->second.bytes->size());
  std::FILE* f = it->second.stream;
  std::fflush(f);
  struct stat st;
  return ::fstat(::fileno(f), &st) == 0 ? st.st_size : -1;
}

bool AtEnd(Handle handle) {
  std::int64_t length = Length(handle);
  // A bad handle counts as at the end, so a loop that reads until AtEnd stops. Unlike feof, this
  // turns true right after the last byte, before a read has failed.
  return length < 0 || Position(handle) >= length;
}

bool TruncateAtPosition(Handle handle) {
  std::FILE* f = StreamOf(handle);
  if (!f) return false;
  std::fflush(f);
  // The position does not move, so it equals the new length and a following Write appends.
  off_t position = ::ftello(f);
  return position >= 0 && ::ftruncate(::fileno(f), position) == 0;
}

}  // namespace files
