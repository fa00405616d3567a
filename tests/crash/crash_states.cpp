/*
 * Turns the text of a recorded run into a list of operations, then replays that list over the
 * starting files to find the states a crash could leave. ParseLog numbers the files and gives each
 * change the object whose sync makes it durable; ForEachCrashState relies on that object to decide
 * what may still be lost. For each prefix it replays the chosen operations on a fresh Model,
 * reduces that to what a reader could reach, and visits the result unless the same disk was
 * already seen with as many marks. Faults are only collected here, so the caller has to look at
 * them itself.
 */
#include "tests/crash/crash_states.h"

#include <algorithm>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

namespace crash {

namespace {

// Expects lowercase digits, as the shim writes them: "6a" gives 6 * 16 + 10 = 106, the letter j. A
// lone last digit is ignored.
std::string FromHex(const std::string& hex) {
  if (hex == "-") return {};
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(digit(hex[i]) * 16 + digit(hex[i + 1]));
  return bytes;
}

// "a/b/c" gives "a/b", and "a" gives "", which stands for the root; so repeated calls end at the
// empty string.
std::string Parent(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// "jl/b" gives "djl"; a name in the root gives plain "d", the same object a sync of the root
// directory gets.
std::string DirObject(const std::string& path) {
  return "d" + Parent(path);
}

bool IsSync(const Op& op) {
  return op.kind == Op::Kind::SyncFile || op.kind == Op::Kind::SyncDir;
}

// The model the operations are applied to: names point at files, files hold bytes.
struct Model {
  std::set<std::string> dirs;
  // Two names may hold the same file number after a link, so removing one leaves the bytes
  // reachable through the other.
  std::map<std::string, int> names;
  // A file without an entry counts as empty; Create adds none.
  std::unordered_map<int, std::string> bytes;

  // Only Write looks at keep, the number of leading bytes of op.bytes that reach the file; it must
  // not exceed their count.
  void Apply(const Op& op, std::size_t keep) {
    switch (op.kind) {
      case Op::Kind::Create:
        names[op.path] = op.file;
        break;
      case Op::Kind::Write: {
        std::string& b = bytes[op.file];
        const std::size_t end = static_cast<std::size_t>(op.offset) + keep;
        // A gap before the offset reads as zeros: two bytes written at 4 into an empty file make
        // it six long. This happens when an earlier write was left out.
        if (b.size() < end) b.resize(end, '\0');
        b.replace(static_cast<std::size_t>(op.offset), keep, op.bytes, 0, keep);
        break;
      }
      case Op::Kind::Truncate:
        bytes[op.file].resize(static_cast<std::size_t>(op.offset), '\0');
        break;
      case Op::Kind::Grow:
        // Unlike Truncate, this never shortens a file.
        if (bytes[op.file].size() < static_cast<std::size_t>(op.offset))
          bytes[op.file].resize(static_cast<std::size_t>(op.offset), '\0');
        break;
      case Op::Kind::Rename:
        // The source may be absent: its Create belongs to another directory's object and can be
        // lost while the rename is kept. The target then stays as it was.
        if (auto it = names.find(op.path); it != names.end()) {
          // Copied first, because erasing the name invalidates the iterator.
          const int file = it->second;
          names.erase(it);
          names[op.to] = file;
        }
        break;
      case Op::Kind::Link:
        names[op.path] = op.file;
        break;
      case Op::Kind::Unlink:
        names.erase(op.path);
        break;
      case Op::Kind::Mkdir:
        dirs.insert(op.path);
        break;
      case Op::Kind::Rmdir:
        dirs.erase(op.path);
        break;
      default:
        break;
    }
  }

  // What a reader finds: only names whose directories exist.
  DiskState Disk() const {
    // Checks each ancestor: for "a/b/c" first "a/b", then "a". The root is never looked up, being
    // implied.
    auto reachable = [&](const std::string& path) {
      for (std::string dir = Parent(path); !dir.empty(); dir = Parent(dir))
        if (dirs.count(dir) == 0) return false;
      return true;
    };
    DiskState disk;
    for (const std::string& dir : dirs)
      if (reachable(dir)) disk.dirs.insert(dir);
    for (const auto& [path, file] : names) {
      if (!reachable(path)) continue;
      auto it = bytes.find(file);
      disk.files[path] = it == bytes.end() ? std::string() : it->second;
    }
    return disk;
  }
};

// The number of marks is part of the key, so the same disk before and after a mark counts as two
// states: what the user had been told differs. Marks are only ever appended, so their number is
// enough to tell the lists apart.
std::size_t Fingerprint(const DiskState& disk, std::size_t marks) {
  std::string all = std::to_string(marks);
  for (const std::string& dir : disk.dirs) all += "\x01" + dir;
  for (const auto& [path, bytes] : disk.files) all += "\x02" + path + "\x03" + bytes;
  return std::hash<std::string>{}(all);
}

}  // namespace

Log ParseLog(const std::string& text) {
  Log log;
  std::unordered_map<std::string, int> fileOfInode;
  int nextFile = 0;
  std::istringstream lines(text);
  std::string line;
  // Gives -1 for an inode not seen so far, which the check on file operations below turns into a
  // fault.
  auto fileOf = [&](const std::string& inode) -> int {
    auto it = fileOfInode.find(inode);
    return it == fileOfInode.end() ? -1 : it->second;
  };
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    Op op;
    if (kind == "BD") {
      std::string path;
      fields >> path;
      log.baseDirs.insert(FromHex(path));
      continue;
    }
    if (kind == "B") {
      std::string inode, path, bytes;
      fields >> inode >> path >> bytes;
      // The base is read before the run; its files become files 0, 1, ...
      fileOfInode[inode] = nextFile;
      log.baseNames[FromHex(path)] = nextFile;
      log.baseBytes[nextFile++] = FromHex(bytes);
      continue;
    }
    if (kind == "C") {
      std::string inode, path;
      int existed = 0;
      fields >> inode >> existed >> path;
      op.path = FromHex(path);
      // An existing file opened with truncation keeps its name, so this is a change of the file's
      // bytes and not of its directory.
      if (existed == 1) {
        op.kind = Op::Kind::Truncate;
        op.file = fileOf(inode);
        op.offset = 0;
      } else {
        // Replaces any older entry, since a file system may give a removed file's inode to a new
        // file. Later lines then mean the new one.
        fileOfInode[inode] = nextFile;
        op.file = nextFile++;
        // The number stays taken, so later writes and the link that names the file find it.
        if (existed == 2) continue;  // no name yet: nothing a reader could find
        op.kind = Op::Kind::Create;
      }
    } else if (kind == "W" || kind == "T" || kind == "G") {
      std::string inode, bytes;
      fields >> inode >> op.offset;
      op.kind = kind == "W" ? Op::Kind::Write : kind == "T" ? Op::Kind::Truncate : Op::Kind::Grow;
      op.file = fileOf(inode);
      if (kind == "W") {
        fields >> bytes;
        op.bytes = FromHex(bytes);
      }
    } else if (kind == "S") {
      std::string inode;
      fields >> inode;
      op.kind = Op::Kind::SyncFile;
      op.file = fileOf(inode);
    } else if (kind == "D" || kind == "U" || kind == "M" || kind == "X" || kind == "A" ||
               kind == "?") {
      std::string path;
      fields >> path;
      op.path = FromHex(path);
      op.kind = kind == "D"   ? Op::Kind::SyncDir
                : kind == "U" ? Op::Kind::Unlink
                : kind == "M" ? Op::Kind::Mkdir
                : kind == "X" ? Op::Kind::Rmdir
                : kind == "A" ? Op::Kind::Mark
                              : Op::Kind::Fault;
    } else if (kind == "R") {
      std::string from, to;
      fields >> from >> to;
      op.kind = Op::Kind::Rename;
      op.path = FromHex(from);
      op.to = FromHex(to);
    } else if (kind == "L") {
      std::string inode, path;
      fields >> inode >> path;
      op.kind = Op::Kind::Link;
      op.file = fileOf(inode);
      op.path = FromHex(path);
    } else {
      // The kind is still the default, Fault, so an unknown line ends up in the faults with its
      // raw text.
      op.path = line;
    }
    const bool onFile = op.kind == Op::Kind::Write || op.kind == Op::Kind::Truncate ||
                        op.kind == Op::Kind::Grow || op.kind == Op::Kind::SyncFile;
    if (onFile && op.file < 0) {
      log.faults.push_back("a file the log never saw made: " + line.substr(0, 80));
      continue;
    }
    if (op.kind == Op::Kind::Fault) log.faults.push_back("cannot follow: " + op.path);
    // A rename belongs to the directory of its new name, so only a sync of that directory makes it
    // durable. Marks and faults keep an empty object, which means they are never dropped.
    if (onFile)
      op.object = "f" + std::to_string(op.file);
    else if (op.kind == Op::Kind::SyncDir)
      op.object = "d" + op.path;
    else if (op.kind == Op::Kind::Rename)
      op.object = DirObject(op.to);
    else if (op.kind != Op::Kind::Mark && op.kind != Op::Kind::Fault)
      op.object = DirObject(op.path);
    log.ops.push_back(std::move(op));
  }
  return log;
}

std::size_t ForEachCrashState(const Log& log, const std::function<void(const CrashState&)>& visit) {
  std::unordered_set<std::size_t> seen;
  std::size_t count = 0;
  const std::size_t n = log.ops.size();
  std::vector<std::string> marks;
  // Prefix 0 is the state before the run and prefix n the whole log. Each state is replayed from
  // the base, so nothing carries over between them.
  for (std::size_t prefix = 0; prefix <= n; ++prefix) {
    if (prefix > 0 && log.ops[prefix - 1].kind == Op::Kind::Mark)
      marks.push_back(log.ops[prefix - 1].path);
    // The last sync of each object within the prefix.
    std::map<std::string, std::size_t> lastSync;
    for (std::size_t i = 0; i < prefix; ++i)
      if (IsSync(log.ops[i])) lastSync[log.ops[i].object] = i;
    // True if operation i must be present: it has no object, is itself a sync, or a later sync
    // within the prefix covers its object.
    auto durable = [&](std::size_t i) {
      const Op& op = log.ops[i];
      if (op.object.empty() || IsSync(op)) return true;
      auto it = lastSync.find(op.object);
      return it != lastSync.end() && it->second > i;
    };
    // lost(i) says whether operation i is missing; operation torn keeps only keep bytes.
    auto build = [&](const std::function<bool(std::size_t)>& lost, std::size_t torn,
                     std::size_t keep, const std::string& how) {
      Model model;
      model.dirs = log.baseDirs;
      model.names = log.baseNames;
      model.bytes.insert(log.baseBytes.begin(), log.baseBytes.end());
      for (std::size_t i = 0; i < prefix; ++i) {
        if (lost(i)) continue;
        const Op& op = log.ops[i];
        model.Apply(op, i == torn ? keep : op.bytes.size());
      }
      CrashState state{prefix, how, model.Disk(), marks};
      // The first way to reach a state gives it its description; the whole prefix is built first
      // and so wins over the variants.
      if (!seen.insert(Fingerprint(state.disk, marks.size())).second) return;
      ++count;
      visit(state);
    };
    // No operation has index n, so passing it as torn means that none is.
    build([](std::size_t) { return false; }, n, 0, "prefix");
    std::set<std::string> unsynced;
    std::size_t lastWrite = n;
    for (std::size_t i = 0; i < prefix; ++i) {
      if (durable(i)) continue;
      unsynced.insert(log.ops[i].object);
      if (log.ops[i].kind == Op::Kind::Write) lastWrite = i;
    }
    // Drops the object's un-synced operations together and keeps those an earlier sync covered.
    for (const std::string& object : unsynced)
      build([&](std::size_t i) { return log.ops[i].object == object && !durable(i); }, n, 0,
            "without " + object);
    if (lastWrite < n) {
      const std::size_t size = log.ops[lastWrite].bytes.size();
      // Five bytes give 1, 2 and 4. One byte gives 1, 0 and 0, all refused below; for no bytes,
      // size - 1 wraps to a huge value, refused as well. Equal values collapse through the
      // fingerprint.
      for (std::size_t keep : {std::size_t{1}, size / 2, size - 1})
        if (keep > 0 && keep < size)
          build([](std::size_t) { return false; }, lastWrite, keep,
                "torn " + std::to_string(keep) + " of " + std::to_string(size) + " bytes");
    }
  }
  return count;
}

}  // namespace crash
