#pragma once
// The disk states a power cut may leave behind a recorded run, under a cautious model that holds
// for any file system: what an fsync of a file (its bytes and length) or of a directory (its
// entries) made durable is there; every later change may be missing; changes of different files
// and directories that no sync ordered may persist in any order; an append not yet synced may
// persist torn, as a prefix of its bytes.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace crash {

struct Op {
  enum class Kind {
    Create,    // a new name for a new, empty file (path -> file)
    Write,     // bytes at offset of file
    Truncate,  // file cut (or grown with zeros) to length
    Grow,      // file at least length long
    SyncFile,
    SyncDir,  // the entries of directory path
    Rename,   // path -> to
    Link,     // a new name path for file
    Unlink,
    Mkdir,
    Rmdir,
    Mark,   // the program told the user something (text in path)
    Fault,  // a change the log cannot follow (path)
  };
  Kind kind = Kind::Fault;
  int file = -1;
  std::string path, to;
  std::int64_t offset = 0;
  std::string bytes;
  // What a sync orders: "f<file>" for a file's bytes, "d<directory>" for a directory's entries.
  std::string object;
};

struct Log {
  std::set<std::string> baseDirs;        // below the root; the root itself is implied
  std::map<std::string, int> baseNames;  // path -> file, durable before the run
  std::map<int, std::string> baseBytes;  // file -> bytes
  std::vector<Op> ops;
  std::vector<std::string> faults;  // lines the parser could not follow
};

// Reads the shim's log ("B"/"BD" lines first: the state before the run).
Log ParseLog(const std::string& text);

// A state: every directory and file, as the program would find them after the power cut.
struct DiskState {
  std::set<std::string> dirs;
  std::map<std::string, std::string> files;
};

struct CrashState {
  std::size_t prefix = 0;  // the operations issued before the cut
  std::string how;         // "prefix", "without <object>", "torn <n> bytes"
  DiskState disk;
  std::vector<std::string> marks;  // what the program had told the user before the cut
};

// Every distinct state of the three kinds: each prefix of the log; each prefix without all the
// un-synced operations of one file or one directory; each prefix whose last un-synced write
// persisted torn (its first byte, half of it, all but its last byte).
// Each state goes to visit once; returns how many there were.
std::size_t ForEachCrashState(const Log& log, const std::function<void(const CrashState&)>& visit);

}  // namespace crash
