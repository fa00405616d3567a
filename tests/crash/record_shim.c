// Loaded with LD_PRELOAD: writes a log of every call that can change the files below
// $MOSUO_CRASH_DIR (creating and truncating opens, writes with their bytes, truncations, syncs,
// renames, links, removals, directories) to $MOSUO_CRASH_LOG, one line each, in the order they
// returned. Nothing is logged until the program calls crash_log_begin(); crash_log_mark() puts a
// line of its own into the log (what the program has just told the user). Paths are logged
// relative to the directory, bytes and paths in hex; files are named by inode number.
#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

// Looks up the next definition after the shim's own, normally the C library's. Calling the plain
// name would enter the wrapper again.
#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

// Held across the real call and its log line, so the log has the calls in the order they took
// effect. It is recursive so that a real call that leads back into another wrapper on the same
// thread does not deadlock.
static pthread_mutex_t lock = PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP;
// Also the switch for logging: while it is negative, nothing is recorded.
static int log_fd = -1;
// The watched directory with links resolved, set by crash_log_begin before log_fd is.
static char root[PATH_MAX];
static size_t root_length;

// Appends text to the log in one write, so lines of two threads never mix.
static void Emit(const char* text, size_t length) {
  // Goes around the wrapper below, which would otherwise handle the log's own lines as writes of
  // the program.
  ssize_t (*raw_write)(int, const void*, size_t) = NEXT(write);
  size_t done = 0;
  while (done < length) {
    ssize_t n = raw_write(log_fd, text + done, length - done);
    // A return of 0 counts as a failure too, since repeating it might never end.
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      abort();  // a log with a hole in it would check states that never existed
    }
    done += (size_t)n;
  }
}

// A growing line: a few fields, then hex.
typedef struct {
  // Allocated by the first Add and freed by Finish. It is not terminated, so length is the only
  // end.
  char* text;
  size_t length, capacity;
} Line;

// Capacity doubles, so adding hex two characters at a time rarely copies the line: an empty line
// given one byte gets room for (0 + 1 + 1) * 2 = 4.
static void Add(Line* line, const char* bytes, size_t count) {
  if (line->length + count + 1 > line->capacity) {
    size_t want = (line->length + count + 1) * 2;
    char* grown = realloc(line->text, want);
    if (grown == NULL) abort();
    line->text = grown;
    line->capacity = want;
  }
  memcpy(line->text + line->length, bytes, count);
  line->length += count;
}

// For short fields only: the formatted text has to stay under 64 characters, because n is the full
// length even if the buffer cut it. Kind letters and 64-bit numbers fit easily.
static void AddField(Line* line, const char* format, ...) {
  char field[64];
  va_list args;
  va_start(args, format);
  int n = vsnprintf(field, sizeof field, format, args);
  va_end(args);
  // The first field gets no space before it.
  Add(line, " ", line->length > 0 ? 1 : 0);
  Add(line, field, (size_t)n);
}

// Always starts with a space, so it has to follow a field. The digits are lowercase because the
// parser reads no others.
static void AddHex(Line* line, const void* bytes, size_t count) {
  static const char digits[] = "0123456789abcdef";
  Add(line, " ", 1);
  // The parser splits at spaces, so an empty value still needs something in its place.
  if (count == 0) Add(line, "-", 1);
  const unsigned char* p = bytes;
  for (size_t i = 0; i < count; ++i) {
    char pair[2] = {digits[p[i] >> 4], digits[p[i] & 15]};
    Add(line, pair, 2);
  }
}

// Ends the line's life: its memory is freed and it must not be added to again.
static void Finish(Line* line) {
  Add(line, "\n", 1);
  Emit(line->text, line->length);
  free(line->text);
}

// The absolute form of path as seen from dirfd, without resolving links.
static int Absolute(int dirfd, const char* path, char* out) {
  // Returns 0 if there is no path, it does not fit or its base cannot be found. Callers then log
  // nothing for it.
  if (path == NULL) return 0;
  // snprintf returns the length it wanted, without the terminator, so a value of PATH_MAX or more
  // means the path was cut.
  if (path[0] == '/') return snprintf(out, PATH_MAX, "%s", path) < PATH_MAX;
  char base[PATH_MAX];
  if (dirfd == AT_FDCWD) {
    if (getcwd(base, sizeof base) == NULL) return 0;
  } else {
    // The kernel shows the directory behind a descriptor as a link under /proc/self/fd.
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
    ssize_t n = readlink(link, base, sizeof base - 1);
    if (n < 0) return 0;
    // readlink adds no terminator, which is why one byte was held back above.
    base[n] = '\0';
  }
  return snprintf(out, PATH_MAX, "%s/%s", base, path) < PATH_MAX;
}

// The part of an absolute path below the watched directory ("" for the directory itself), or
// NULL when it lies elsewhere.
static const char* Below(const char* absolute) {
  // The result points into absolute and lives only as long as that buffer.
  if (log_fd < 0 || strncmp(absolute, root, root_length) != 0) return NULL;
  const char* rest = absolute + root_length;
  if (*rest == '\0') return rest;
  // The prefix has to end at a slash: with root "/tmp/d", "/tmp/d/a" gives "a", but "/tmp/dx" is
  // elsewhere.
  return *rest == '/' ? rest + 1 : NULL;
}

// Gets the path from the descriptor itself, so callers need not remember what was opened. Pipes
// and sockets have links that do not start with the root and give NULL. The result points into
// out, which must hold PATH_MAX bytes.
static const char* FdPath(int fd, char* out) {
  char link[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t n = readlink(link, out, PATH_MAX - 1);
  if (n < 0) return NULL;
  out[n] = '\0';
  return Below(out);
}

// Files are named by inode, directories by path, because the parser builds a directory's sync
// object from its path. For a directory, kind is ignored.
static void LogFd(const char* kind, int fd) {
  char path[PATH_MAX];
  struct stat st;
  const char* below = FdPath(fd, path);
  if (below == NULL || fstat(fd, &st) != 0) return;
  Line line = {0};
  if (S_ISDIR(st.st_mode)) {
    AddField(&line, "D");  // a directory synced: its entries are durable
    AddHex(&line, below, strlen(below));
  } else {
    AddField(&line, "%s", kind);
    AddField(&line, "%llu", (unsigned long long)st.st_ino);
  }
  Finish(&line);
}

// count is what the real call returned, so failed and empty writes leave no line and a short write
// logs only the bytes that went through. "xy" at the start of inode 12 becomes "W 12 0 7879".
static void LogWrite(int fd, long long offset, const void* bytes, ssize_t count) {
  char path[PATH_MAX];
  struct stat st;
  if (count <= 0 || FdPath(fd, path) == NULL || fstat(fd, &st) != 0) return;
  Line line = {0};
  AddField(&line, "W");
  AddField(&line, "%llu", (unsigned long long)st.st_ino);
  AddField(&line, "%lld", offset);
  AddHex(&line, bytes, (size_t)count);
  Finish(&line);
}

// Used for lines that carry one path and nothing else: "U", "X", "M" and "?".
static void LogPath(const char* kind, const char* below) {
  Line line = {0};
  AddField(&line, "%s", kind);
  AddHex(&line, below, strlen(below));
  Finish(&line);
}

void crash_log_begin(void) {
  pthread_mutex_lock(&lock);
  const char* dir = getenv("MOSUO_CRASH_DIR");
  const char* log = getenv("MOSUO_CRASH_LOG");
  // Does nothing if a variable is unset, the directory cannot be resolved or the log is already
  // open. The root is resolved because the paths found under /proc/self/fd are resolved too.
  if (dir != NULL && log != NULL && log_fd < 0 && realpath(dir, root) != NULL) {
    root_length = strlen(root);
    // Opened last, because from here on Below accepts paths and needs the root. Appending keeps
    // lines already in the log, such as the base, ahead of the new ones; O_CLOEXEC keeps the
    // descriptor from programs started by exec.
    log_fd = NEXT(open)(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  }
  pthread_mutex_unlock(&lock);
}

// Takes the same lock as the calls, so the mark comes after the line of each logged call that had
// returned before it.
void crash_log_mark(const char* text) {
  pthread_mutex_lock(&lock);
  if (log_fd >= 0) {
    Line line = {0};
    AddField(&line, "A");
    AddHex(&line, text, strlen(text));
    Finish(&line);
  }
  pthread_mutex_unlock(&lock);
}

// --- opens -----------------------------------------------------------------------------------

static int Opened(int dirfd, const char* path, int flags, mode_t mode, int large) {
  char absolute[PATH_MAX];
  const char* below = NULL;
  int existed = 0;
  pthread_mutex_lock(&lock);
  // Other opens cannot create or empty a file, so below stays NULL for them and nothing is logged.
  if ((flags & (O_CREAT | O_TRUNC | __O_TMPFILE)) != 0 && Absolute(dirfd, path, absolute))
    below = Below(absolute);
  struct stat before;
  // Has to be asked before the open, since afterwards a new file looks like an old one.
  if (below != NULL) existed = stat(absolute, &before) == 0;
  int fd =
      large ? NEXT(openat64)(dirfd, path, flags, mode) : NEXT(openat)(dirfd, path, flags, mode);
  struct stat st;
  if (fd >= 0 && below != NULL && fstat(fd, &st) == 0) {
    // O_TMPFILE shares bits with other flags, hence the comparison with the whole mask.
    int temporary = (flags & __O_TMPFILE) == __O_TMPFILE;
    // Truncation is only counted with write access; what O_TRUNC does on a read-only open is
    // unspecified.
    int truncated = existed && (flags & O_TRUNC) != 0 && (flags & O_ACCMODE) != O_RDONLY;
    // Opening an existing file with O_CREAT alone changes nothing, so it leaves no line.
    if (temporary || !existed || truncated) {
      Line line = {0};
      AddField(&line, "C");
      AddField(&line, "%llu", (unsigned long long)st.st_ino);
      // 0 is a new file, 1 an existing one that was emptied, 2 one without a name. The last is
      // tested first, because its path is an existing directory and existed is then 1.
      AddField(&line, "%d", temporary ? 2 : existed);
      if (temporary)
        AddHex(&line, "", 0);  // a file without a name until it is linked
      else
        AddHex(&line, below, strlen(below));
      Finish(&line);
    }
  }
  pthread_mutex_unlock(&lock);
  return fd;
}

// The mode may only be read when the flags say that the caller passed one; reading an absent
// argument is undefined.
static mode_t ModeArgument(int flags, va_list args) {
  return (flags & (O_CREAT | __O_TMPFILE)) != 0 ? (mode_t)va_arg(args, int) : 0;
}

// Relative to AT_FDCWD, openat means the same as open, so every variant can share Opened. The last
// argument picks the 64-bit call.
int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = ModeArgument(flags, args);
  va_end(args);
  return Opened(AT_FDCWD, path, flags, mode, 0);
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = ModeArgument(flags, args);
  va_end(args);
  return Opened(AT_FDCWD, path, flags, mode, 1);
}

int openat(int dirfd, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = ModeArgument(flags, args);
  va_end(args);
  return Opened(dirfd, path, flags, mode, 0);
}

int openat64(int dirfd, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = ModeArgument(flags, args);
  va_end(args);
  return Opened(dirfd, path, flags, mode, 1);
}

// creat is defined as an open with exactly these flags.
int creat(const char* path, mode_t mode) {
  return Opened(AT_FDCWD, path, O_WRONLY | O_CREAT | O_TRUNC, mode, 0);
}

int creat64(const char* path, mode_t mode) {
  return Opened(AT_FDCWD, path, O_WRONLY | O_CREAT | O_TRUNC, mode, 1);
}

// A stream's writes go through the C library's own calls, which no shim sees: a stream that creates
// or truncates below the directory is logged as a fault, so that the check fails rather than miss
// its bytes. ("r+" streams are let through: the program writes those with pwrite on the
// descriptor.)
static void StreamOpened(const char* path, const char* mode) {
  char absolute[PATH_MAX];
  // "r" and "r+" contain neither letter and pass. The line is written before the stream is opened,
  // so a failed attempt counts as a fault too.
  if (strpbrk(mode, "wa") == NULL || !Absolute(AT_FDCWD, path, absolute)) return;
  pthread_mutex_lock(&lock);
  const char* below = Below(absolute);
  if (below != NULL) LogPath("?", below);
  pthread_mutex_unlock(&lock);
}

FILE* fopen(const char* path, const char* mode) {
  StreamOpened(path, mode);
  return NEXT(fopen)(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
  StreamOpened(path, mode);
  return NEXT(fopen64)(path, mode);
}

// --- writes ----------------------------------------------------------------------------------

ssize_t write(int fd, const void* buf, size_t count) {
  pthread_mutex_lock(&lock);
  // Asked before the write, which moves the position. Pipes and sockets give -1 and are not
  // logged.
  off_t at = log_fd >= 0 ? lseek(fd, 0, SEEK_CUR) : -1;
  int appending = log_fd >= 0 && (fcntl(fd, F_GETFL) & O_APPEND) != 0;
  ssize_t n = NEXT(write)(fd, buf, count);
  // The logging makes system calls of its own, so the caller's errno is kept and put back at the
  // end. The other wrappers do the same where they log after the call.
  int saved = errno;
  if (appending) {
    off_t end = lseek(fd, 0, SEEK_CUR);
    // In append mode the kernel writes at the end wherever the position was, so the offset is
    // worked out afterwards: 2 bytes that end at 7 began at 5.
    at = end >= 0 && n > 0 ? end - n : -1;
  }
  if (log_fd >= 0 && at >= 0) LogWrite(fd, at, buf, n);
  pthread_mutex_unlock(&lock);
  errno = saved;
  return n;
}

// The offset comes from the caller and the file position plays no part, so nothing has to be asked
// beforehand.
ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
  pthread_mutex_lock(&lock);
  ssize_t n = NEXT(pwrite)(fd, buf, count, offset);
  int saved = errno;
  if (log_fd >= 0) LogWrite(fd, offset, buf, n);
  pthread_mutex_unlock(&lock);
  errno = saved;
  return n;
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off64_t offset) {
  pthread_mutex_lock(&lock);
  ssize_t n = NEXT(pwrite64)(fd, buf, count, offset);
  int saved = errno;
  if (log_fd >= 0) LogWrite(fd, offset, buf, n);
  pthread_mutex_unlock(&lock);
  errno = saved;
  return n;
}

ssize_t writev(int fd, const struct iovec* iov, int count) {
  pthread_mutex_lock(&lock);
  off_t at = log_fd >= 0 ? lseek(fd, 0, SEEK_CUR) : -1;
  ssize_t n = NEXT(writev)(fd, iov, count);
  int saved = errno;
  if (log_fd >= 0 && at >= 0 && n > 0) {
    // One line per buffer, as far as the bytes went.
    ssize_t left = n;
    // With buffers of 3 and 4 bytes and 5 written, this logs 3 bytes at the old position and 2
    // bytes three further on.
    for (int i = 0; i < count && left > 0; ++i) {
      ssize_t part = (ssize_t)iov[i].iov_len < left ? (ssize_t)iov[i].iov_len : left;
      LogWrite(fd, at, iov[i].iov_base, part);
      at += part;
      left -= part;
    }
  }
  pthread_mutex_unlock(&lock);
  errno = saved;
  return n;
}

// The parser takes "T" as the exact new length and "G" as a length the file has at least.
static void LogLength(int fd, const char* kind, long long length) {
  char path[PATH_MAX];
  struct stat st;
  if (FdPath(fd, path) == NULL || fstat(fd, &st) != 0) return;
  Line line = {0};
  AddField(&line, "%s", kind);
  AddField(&line, "%llu", (unsigned long long)st.st_ino);
  AddField(&line, "%lld", length);
  Finish(&line);
}

int ftruncate(int fd, off_t length) {
  pthread_mutex_lock(&lock);
  int r = NEXT(ftruncate)(fd, length);
  int saved = errno;
  if (r == 0 && log_fd >= 0) LogLength(fd, "T", length);
  pthread_mutex_unlock(&lock);
  errno = saved;
  return r;
}

int ftruncate64(int fd, off64_t length) {
  pthread_mutex_lock(&lock);
  int r = NEXT(ftruncate64)(fd, length);
  int saved = errno;
  if (r == 0 && log_fd >= 0) LogLength(fd, "T", length);
  pthread_mutex_unlock(&lock);
  errno = saved;
  return r;
}

// offset + length is where the reserved range ends: 4096 at offset 4096 logs 8192. A file already
// longer keeps its length, which is why this is "G" and not "T".
int fallocate(int fd, int mode, off_t offset, off_t length) {
  pthread_mutex_lock(&lock);
  int r = NEXT(fallocate)(fd, mode, offset, length);
  int saved = errno;
  // Only a growth of the length is seen by a reader; space kept aside is not.
  if (r == 0 && log_fd >= 0 && (mode & 1 /* FALLOC_FL_KEEP_SIZE */) == 0)
    LogLength(fd, "G", (long long)offset + length);
  pthread_mutex_unlock(&lock);
  errno = saved;
  return r;
}

// Returns its error number instead of setting errno, so there is none to keep.
int posix_fallocate(int fd, off_t offset, off_t length) {
  pthread_mutex_lock(&lock);
  int r = NEXT(posix_fallocate)(fd, offset, length);
  if (r == 0 && log_fd >= 0) LogLength(fd, "G", (long long)offset + length);
  pthread_mutex_unlock(&lock);
  return r;
}

// --- syncs -----------------------------------------------------------------------------------

int fsync(int fd) {
  pthread_mutex_lock(&lock);
  int r = NEXT(fsync)(fd);
  int saved = errno;
  if (r == 0 && log_fd >= 0) LogFd("S", fd);
  pthread_mutex_unlock(&lock);
  errno = saved;
  return r;
}

// Gets the same letter as fsync, since it also flushes the bytes and the length needed to read
// them, which is what the model counts on.
int fdatasync(int fd) {
  pthread_mutex_lock(&lock);
  int r = NEXT(fdatasync)(fd);
  int saved = errno;
  if (r == 0 && log_fd >= 0) LogFd("S", fd);
  pthread_mutex_unlock(&lock);
  errno = saved;
  return r;
}

// --- names -----------------------------------------------------------------------------------

static void LogRename(int fromDir, const char* from, int toDir, const char* to, int ok) {
  char a[PATH_MAX], b[PATH_MAX];
  // Both paths are built from text alone, so it does not matter that the old name is already gone.
  if (!ok || log_fd < 0 || !Absolute(fromDir, from, a) || !Absolute(toDir, to, b)) return;
  const char* belowFrom = Below(a);
  const char* belowTo = Below(b);
  if (belowFrom == NULL && belowTo == NULL) return;
  if (belowFrom == NULL || belowTo == NULL) {
    // The parser turns "?" into a fault, because half of such a move cannot be replayed.
    LogPath("?", belowFrom != NULL ? belowFrom : belowTo);  // a move across the border
    return;
  }
  Line line = {0};
  AddField(&line, "R");
  AddHex(&line, belowFrom, strlen(belowFrom));
  AddHex(&line, belowTo, strlen(belowTo));
  Finish(&line);
}

int rename(const char* from, const char* to) {
  pthread_mutex_lock(&lock);
  int r = NEXT(rename)(from, to);
  int saved = errno;
  LogRename(AT_FDCWD, from, AT_FDCWD, to, r == 0);
  pthread_mutex_unlock(&lock);
  errno = saved;
  return r;
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  pthread_mutex_lock(&lock);
  int r = NEXT(renameat)(fromDir, from, toDir, to);
  int saved = errno;
  LogRename(fromDir, from, toDir, to, r == 0);
  pthread_mutex_unlock(&lock);
  errno = saved;
  return r;
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  pthread_mutex_lock(&lock);
  int r = NEXT(renameat2)(fromDir, from, toDir, to, flags);
  int saved = errno;
  // An exchange swaps two names, which one "R" line cannot express, so it is logged as something
  // the parser cannot follow.
  if (r == 0 && (flags & RENAME_EXCHANGE) != 0 && log_fd >= 0) {
    char a[PATH_MAX];
    if (Absolute(fromDir, from, a) && Below(a) != NULL) LogPath("?", Below(a));
  } else {
    LogRename(fromDir, from, toDir, to, r == 0);
  }
  pthread_mutex_unlock(&lock);
  errno = saved;
  return r;
}

static void LogLink(int fromDir, const char* from, int toDir, const char* to, int flags) {
  char a[PATH_MAX], b[PATH_MAX];
  // Only the new name has to lie below the directory; the source may be a path such as
  // /proc/self/fd/5 for a file without a name.
  if (log_fd < 0 || !Absolute(toDir, to, b) || Below(b) == NULL) return;
  struct stat st;
  // With AT_EMPTY_PATH and no path, fromDir is the file itself. Otherwise stat follows links, so a
  // path under /proc/self/fd leads to the real file, whose inode matches its earlier "C" line.
  int got = (flags & AT_EMPTY_PATH) != 0 && (from == NULL || *from == '\0')
                ? fstat(fromDir, &st)
                : (Absolute(fromDir, from, a) ? stat(a, &st) : -1);
  if (got != 0) return;
  Line line = {0};
  AddField(&line, "L");
  AddField(&line, "%llu", (unsigned long long)st.st_ino);
  AddHex(&line, Below(b), strlen(Below(b)));
  Finish(&line);
}

int link(const char* from, const char* to) {
  pthread_mutex_lock(&lock);
  int r = NEXT(link)(from, to);
  int saved = errno;
  if (r == 0) LogLink(AT_FDCWD, from, AT_FDCWD, to, 0);
  pthread_mutex_unlock(&lock);
  errno = saved;
  return r;
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
  pthread_mutex_lock(&lock);
  int r = NEXT(linkat)(fromDir, from, toDir, to, flags);
  int saved = errno;
  if (r == 0) LogLink(fromDir, from, toDir, to, flags);
  pthread_mutex_unlock(&lock);
  errno = saved;
  return r;
}

// Called after the removal, which works because Absolute never needs the path to exist. The result
// r is handed back unchanged.
static int Removed(int dirfd, const char* path, int directory, int r) {
  char a[PATH_MAX];
  if (r == 0 && log_fd >= 0 && Absolute(dirfd, path, a) && Below(a) != NULL)
    LogPath(directory ? "X" : "U", Below(a));
  return r;
}

int unlink(const char* path) {
  pthread_mutex_lock(&lock);
  int r = NEXT(unlink)(path);
  int saved = errno;
  Removed(AT_FDCWD, path, 0, r);
  pthread_mutex_unlock(&lock);
  errno = saved;
  return r;
}

int unlinkat(int dirfd, const char* path, int flags) {
  pthread_mutex_lock(&lock);
  int r = NEXT(unlinkat)(dirfd, path, flags);
  int saved = errno;
  // With AT_REMOVEDIR unlinkat acts as rmdir, so it is logged as "X".
  Removed(dirfd, path, (flags & AT_REMOVEDIR) != 0, r);
  pthread_mutex_unlock(&lock);
  errno = saved;
  return r;
}

int rmdir(const char* path) {
  pthread_mutex_lock(&lock);
  int r = NEXT(rmdir)(path);
  int saved = errno;
  Removed(AT_FDCWD, path, 1, r);
  pthread_mutex_unlock(&lock);
  errno = saved;
  return r;
}

// remove() calls the C library's own unlink and rmdir, which the shim does not see.
int remove(const char* path) {
  pthread_mutex_lock(&lock);
  struct stat st;
  // The type has to be read before the entry is gone. lstat, because remove takes away a link to a
  // directory and not the directory.
  int directory = lstat(path, &st) == 0 && S_ISDIR(st.st_mode);
  int r = NEXT(remove)(path);
  int saved = errno;
  Removed(AT_FDCWD, path, directory, r);
  pthread_mutex_unlock(&lock);
  errno = saved;
  return r;
}

int mkdir(const char* path, mode_t mode) {
  pthread_mutex_lock(&lock);
  int r = NEXT(mkdir)(path, mode);
  int saved = errno;
  char a[PATH_MAX];
  // Logged only on success, so a directory that already existed leaves no line.
  if (r == 0 && log_fd >= 0 && Absolute(AT_FDCWD, path, a) && Below(a) != NULL)
    LogPath("M", Below(a));
  pthread_mutex_unlock(&lock);
  errno = saved;
  return r;
}

int mkdirat(int dirfd, const char* path, mode_t mode) {
  pthread_mutex_lock(&lock);
  int r = NEXT(mkdirat)(dirfd, path, mode);
  int saved = errno;
  char a[PATH_MAX];
  if (r == 0 && log_fd >= 0 && Absolute(dirfd, path, a) && Below(a) != NULL) LogPath("M", Below(a));
  pthread_mutex_unlock(&lock);
  errno = saved;
  return r;
}
