// Loaded with LD_PRELOAD: writes to files below $MOSUO_FAIL_WRITES_UNDER fail as on a full disk
// (ENOSPC, or the errno number in $MOSUO_FAIL_WRITES_ERRNO) once $MOSUO_FAIL_WRITES_ALLOW bytes
// (default 0) have reached files there; the write that crosses the limit is cut short, as a
// filling disk cuts it. The variables are read at each write, so a test can change them as it
// goes; a new directory starts a new count.
// Renames of a file below $MOSUO_FAIL_RENAMES_FROM and opens (fopen) of a file below
// $MOSUO_FAIL_OPENS_UNDER fail with EIO, as on a failing disk; also read at each call.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

static char counted_under[PATH_MAX];
static long long written;

// How many of want bytes may go to fd: want when fd is not below the directory, else what is
// left of the allowance. Sets errno when nothing may go.
static size_t Allowed(int fd, size_t want) {
  const char* under = getenv("MOSUO_FAIL_WRITES_UNDER");
  if (under == NULL || *under == '\0' || want == 0) return want;
  char link[64], target[PATH_MAX];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t n = readlink(link, target, sizeof target - 1);
  if (n < 0) return want;
  target[n] = '\0';
  if (strncmp(target, under, strlen(under)) != 0) return want;
  if (strcmp(counted_under, under) != 0) {
    snprintf(counted_under, sizeof counted_under, "%s", under);
    written = 0;
  }
  const char* allow_text = getenv("MOSUO_FAIL_WRITES_ALLOW");
  long long allow = allow_text ? atoll(allow_text) : 0;
  long long left = allow > written ? allow - written : 0;
  if (left == 0) {
    const char* number = getenv("MOSUO_FAIL_WRITES_ERRNO");
    errno = number ? atoi(number) : ENOSPC;
    return 0;
  }
  size_t granted = (long long)want < left ? want : (size_t)left;
  written += (long long)granted;
  return granted;
}

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

ssize_t write(int fd, const void* buf, size_t count) {
  size_t n = Allowed(fd, count);
  return n == 0 && count > 0 ? -1 : NEXT(write)(fd, buf, n);
}

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
  size_t n = Allowed(fd, count);
  return n == 0 && count > 0 ? -1 : NEXT(pwrite)(fd, buf, n, offset);
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off64_t offset) {
  size_t n = Allowed(fd, count);
  return n == 0 && count > 0 ? -1 : NEXT(pwrite64)(fd, buf, n, offset);
}

ssize_t writev(int fd, const struct iovec* iov, int count) {
  size_t total = 0;
  for (int i = 0; i < count; ++i) total += iov[i].iov_len;
  size_t n = Allowed(fd, total);
  if (n == 0 && total > 0) return -1;
  if (n == total) return NEXT(writev)(fd, iov, count);
  // Cut short: only the first n bytes go.
  size_t done = 0;
  for (int i = 0; i < count && done < n; ++i) {
    size_t part = iov[i].iov_len < n - done ? iov[i].iov_len : n - done;
    ssize_t w = NEXT(write)(fd, iov[i].iov_base, part);
    if (w < 0) return done > 0 ? (ssize_t)done : -1;
    done += (size_t)w;
  }
  return (ssize_t)done;
}

// True, with errno set, when path lies below the directory or file named by variable.
static int Refused(const char* variable, const char* path) {
  const char* under = getenv(variable);
  if (under == NULL || *under == '\0' || path == NULL) return 0;
  if (strncmp(path, under, strlen(under)) != 0) return 0;
  errno = EIO;
  return 1;
}

int rename(const char* from, const char* to) {
  return Refused("MOSUO_FAIL_RENAMES_FROM", from) ? -1 : NEXT(rename)(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  return Refused("MOSUO_FAIL_RENAMES_FROM", from) ? -1 : NEXT(renameat)(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) {
  return Refused("MOSUO_FAIL_RENAMES_FROM", from)
             ? -1
             : NEXT(renameat2)(fromDir, from, toDir, to, flags);
}

// The program opens its files through stdio, whose own open calls cannot be interposed.
FILE* fopen(const char* path, const char* mode) {
  return Refused("MOSUO_FAIL_OPENS_UNDER", path) ? NULL : NEXT(fopen)(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
  return Refused("MOSUO_FAIL_OPENS_UNDER", path) ? NULL : NEXT(fopen64)(path, mode);
}
