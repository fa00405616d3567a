// The crash check: runs each workload of the real program with its file-system calls recorded,
// builds every disk state a power cut could leave at every point of the run, starts the program's
// own reading code on each and checks that nothing the program promised is lost:
//   - the store opens and passes SQLite's integrity check (or is refused untouched, with the
//     message);
//   - what the user was told is there: a registered account, a test whose summary was drawn (its
//     record line and its detail), settings stored at close, a rename, a deletion;
//   - a record file holds whole lines only; every record file and detail file belongs to an
//     account; a renamed or deleted account's history is whole under one name, or gone with it;
//   - the program can write again: a new account, a record line, a test's detail.
// Prints, per workload, the states tried and the violations; exits 1 when there are any.
//   crash_check [--shim PATH] [WORKLOAD...]
//   crash_check --workload NAME APP_DIR DATA_DIR LOG     (one recorded run, under the shim)

#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "accounts/session.h"
#include "accounts/store_start.h"
#include "accounts/user_store.h"
#include "platform/files.h"
#include "records/detail_file.h"
#include "records/detail_store.h"
#include "records/record_file.h"
#include "records/record_file_name.h"
#include "records/record_line.h"
#include "tests/crash/crash_states.h"
#include "tests/crash/workloads.h"

// The parent's environment, which RunRecorded copies and adjusts for the child. POSIX leaves this
// declaration to the program.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using crash::CrashState;

// Answers OK to everything and remembers what was said.
class NotingDialogs : public Dialogs {
 public:
  Answer Message(const std::string& text, int, const std::string&) override {
    told.push_back(text);
    return Answer::Ok;
  }
  std::optional<std::string> OpenFile(const std::string&, const std::string&) override {
    // No value stands for a file dialog closed without a choice.
    return std::nullopt;
  }
  void Beep() override {}
  // CheckStore looks at this to learn whether a refused store was explained to the user.
  std::vector<std::string> told;
};

// Cuts at tabs and keeps empty parts. Even an empty text gives one part, so callers may read
// element 0 without a test; the other elements need a size check or a known kind of mark.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t tab; (tab = text.find('\t', start)) != std::string::npos; start = tab + 1)
    parts.push_back(text.substr(start, tab - start));
  parts.push_back(text.substr(start));
  return parts;
}

// Bytes outside 32 to 126 become \x and two hex digits, so the two bytes B9 A4 print as \xb9\xa4.
// The loop variable is unsigned because a negative char would be widened and print as ffffffb9.
std::string Printable(const std::string& gbk) {
  std::string out;
  for (unsigned char c : gbk) {
    if (c >= 32 && c < 127) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

// An empty file passes. Besides the total length, each line must end in CR LF and have its first
// LF as its last byte, which catches a stretch of the right length with a line break in the
// middle.
bool WholeLines(const std::string& bytes) {
  if (bytes.size() % records::kRecordLineLength != 0) return false;
  for (std::size_t at = 0; at < bytes.size(); at += records::kRecordLineLength) {
    const std::string line = bytes.substr(at, records::kRecordLineLength);
    if (line.substr(records::kRecordLineLength - 2) != "\r\n" ||
        line.find('\n') != records::kRecordLineLength - 1)
      return false;
  }
  return true;
}

// Returns the first row of SQLite's answer, which is "ok" for a sound database. The start text
// remains when the open, the prepare or the step fails. Opening read-only keeps the check from
// creating a missing file, and the handle is closed even after a failed open because SQLite may
// still have allocated it.
std::string IntegrityCheck(const std::string& path) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    if (check != nullptr && sqlite3_step(check) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    sqlite3_finalize(check);
  }
  sqlite3_close_v2(db);
  return result;
}

// Checks one disk state and gathers what is wrong as plain sentences. It keeps references to the
// state and the log, so both must outlive it. One object is meant for one Run, as the store, the
// names and the problems carry over.
class StateCheck {
 public:
  StateCheck(const CrashState& state, const crash::Log& log, const std::string& dir)
      : state_(state), log_(log), dir_(dir) {}

  // The order matters. The store's bytes are read before the program opens it, so that a refused
  // store can be compared with what was there. The names are collected before the checks that look
  // them up. Record files go through the login steps before the marks are tested against them, and
  // the trial writes come last so that they cannot pass for surviving data.
  std::vector<std::string> Run() {
    const std::optional<std::string> storeBefore = files::ReadWhole(dir_ + "yh.ktq");
    opened_ = accounts::OpenStoreAtStart(store_, dir_, dialogs_);
    CheckStore(storeBefore);
    if (opened_)
      for (store_.GoFirst(); !store_.PastEnd(); store_.GoNext())
        names_.insert(store_.ReadField(accounts::Field::Name).value_or(""));
    CheckOwners();
    CheckRecordFiles();
    CheckMarks();
    if (opened_) CheckWriteAgain();
    return problems_;
  }

 private:
  void Problem(const std::string& text) { problems_.push_back(text); }

  // A missing file reads as empty here, so callers that must tell the two apart ask HasRecordFile.
  std::string RecordBytes(const std::string& name) const {
    return files::ReadWhole(records::RecordFilePath(dir_, name)).value_or("");
  }
  bool HasRecordFile(const std::string& name) const {
    return files::Exists(records::RecordFilePath(dir_, name));
  }
  bool HasDetailFile(const std::string& name) const {
    return files::Exists(records::DetailFilePath(dir_, name));
  }

  // Any failure to open ends as one problem, and the branches decide which: nothing was there
  // beforehand, the bytes changed, no message was given, or the store was refused unchanged with a
  // message.
  void CheckStore(const std::optional<std::string>& before) {
    const std::string path = dir_ + "yh.ktq";
    if (opened_) {
      const std::string integrity = IntegrityCheck(path);
      if (integrity != "ok") Problem("the store fails the integrity check: " + integrity);
      return;
    }
    if (!before) {
      Problem("no store could be made");
    } else if (files::ReadWhole(path) != before) {
      Problem("the store was refused and changed");
    } else if (dialogs_.told.empty()) {
      Problem("the store was refused without a message");
    } else {
      Problem("the store was refused (" + std::to_string(before->size()) + " bytes)");
    }
  }

  // Every record file and detail file belongs to an account (or to the built-in user).
  void CheckOwners() {
    // Without an open store names_ is empty, and the files of real accounts would look ownerless.
    if (!opened_) return;
    std::set<std::string> owned = {records::RecordFileName(accounts::DefaultUserName())};
    for (const std::string& name : names_) owned.insert(records::RecordFileName(name));
    const std::string jl = records::RecordDirectory(dir_);
    if (!files::IsDirectory(jl)) return;
    for (const auto& entry : fs::directory_iterator(jl)) {
      std::string file = entry.path().filename().string();
      // Each tail is tried once, in this order, so side files lose their outer ending first:
      // "x.db-journal" becomes "x.db" and then "x", which is compared with the owned names.
      for (const char* tail : {"-journal", ".damaged", ".db"})
        if (file.size() > std::strlen(tail) &&
            file.compare(file.size() - std::strlen(tail), std::string::npos, tail) == 0)
          file.erase(file.size() - std::strlen(tail));
      if (owned.count(file) == 0)
        Problem("jl/" + entry.path().filename().string() + " belongs to no account");
    }
  }

  // Opened as a login opens them, the record files hold whole lines only.
  void CheckRecordFiles() {
    // A copy, so that the built-in user can be added without entering names_, which must hold just
    // the accounts found in the store.
    std::set<std::string> users = names_;
    users.insert(accounts::DefaultUserName());
    for (const std::string& user : users) {
      if (!HasRecordFile(user)) continue;
      // The bytes are judged after the file has been opened, loaded and closed. What counts is
      // therefore what a login leaves on disk, not the raw state after the cut.
      files::Handle file = records::OpenRecordFile(dir_, user, dialogs_);
      records::LoadHistory(file);
      records::CloseRecordFile(file);
      if (!WholeLines(RecordBytes(user)))
        Problem("the record file of " + Printable(user) + " holds a torn line (" +
                std::to_string(RecordBytes(user).size()) + " bytes)");
    }
  }

  // Tests each thing the user was told against the disk. A mark is a kind followed by
  // tab-separated arguments, the first being the account. For example, with "user A" and then
  // "rename A B", the first mark is superseded and the second wants B present and A absent.
  void CheckMarks() {
    const std::vector<std::string>& marks = state_.marks;
    for (std::size_t i = 0; i < marks.size(); ++i) {
      const std::vector<std::string> m = Split(marks[i]);
      // A later rename or deletion of the same account decides instead.
      bool superseded = false;
      // The size test keeps m[1] from being read on a mark without arguments. Only marks after
      // this one count, so a rename or deletion that came earlier does not excuse a later promise.
      for (std::size_t j = i + 1; j < marks.size() && m.size() > 1; ++j) {
        const std::vector<std::string> later = Split(marks[j]);
        if ((later[0] == "rename" || later[0] == "delete") && later[1] == m[1]) superseded = true;
      }
      if (m[0] == "user" && !superseded && names_.count(m[1]) == 0)
        Problem("registered account " + m[1] + " is missing");
      if (m[0] == "record" && !superseded) CheckRecord(m[1], m[2]);
      if (m[0] == "settings" && !superseded) CheckSettings(m[1], m[2]);
      if (m[0] == "rename" && !superseded) {
        if (names_.count(m[2]) == 0 || names_.count(m[1]) != 0)
          Problem("renamed account is not " + m[2] + " alone");
        if (HasRecordFile(m[1]) || HasDetailFile(m[1]))
          Problem("files left under the old name " + m[1] + " after the rename");
      }
      if (m[0] == "delete" && !superseded) {
        if (names_.count(m[1]) != 0) Problem("deleted account " + m[1] + " is back");
        if (HasRecordFile(m[1]) || HasDetailFile(m[1]))
          Problem("files of deleted account " + m[1] + " remain");
      }
      // No superseded test here: CheckKept is given both names and accepts the account under
      // either, which covers a cut on both sides of the rename.
      if (m[0] == "keep") CheckKept(m[1], m[2]);
    }
  }

  // Looks for the finished test's line, CR LF included, and then for its detail. The first failure
  // ends the check, so one lost account is not also reported as a lost line and a lost detail.
  void CheckRecord(const std::string& user, const std::string& line) {
    if (user != accounts::DefaultUserName() && names_.count(user) == 0) {
      Problem("the account of a finished test is missing");
      return;
    }
    const std::string bytes = RecordBytes(user);
    bool found = false;
    // Steps by the length of the line, so a match must begin at a line boundary. Adding the length
    // on the left side avoids an unsigned underflow when the file is shorter than one line.
    for (std::size_t at = 0; at + line.size() <= bytes.size(); at += line.size())
      found = found || bytes.compare(at, line.size(), line) == 0;
    if (!found) {
      Problem("a finished test's record line is missing");
      return;
    }
    // Details are looked up by the record line without its CR LF, the same form that
    // CheckWriteAgain saves.
    const std::string bare = line.substr(0, line.size() - 2);
    if (records::LoadTestDetails(records::DetailFilePath(dir_, user), {bare}).empty())
      Problem("a finished test's detail is missing");
  }

  void CheckSettings(const std::string& user, const std::string& text) {
    // FindByName has to run first, since ReadField takes only a field and reads from the current
    // row. A field with no value also differs from the expected text and is reported.
    if (!store_.FindByName(user) || store_.ReadField(accounts::Field::Set) != text)
      Problem("settings stored at close are missing");
  }

  // The account (under either name) keeps the history it had before the run, or is gone with it
  // when the run deletes it.
  void CheckKept(const std::string& oldName, const std::string& newName) {
    // Two lookups lead to the old contents: path to file object, then object to bytes. Both use
    // at(), which throws for an unknown key, so a "keep" mark needs an account that had a record
    // file before the run.
    const std::string base =
        log_.baseBytes.at(log_.baseNames.at("jl/" + records::RecordFileName(oldName)));
    std::vector<std::string> lines;
    for (std::size_t at = 0; at + records::kRecordLineLength <= base.size();
         at += records::kRecordLineLength)
      lines.push_back(base.substr(at, records::kRecordLineLength - 2));
    // Holds the names the account is now found under. When both arguments are the same, the
    // comparison with present[0] stops one account from being listed twice and mistaken for a
    // duplicate.
    std::vector<std::string> present;
    for (const std::string& name : {oldName, newName})
      if (names_.count(name) != 0 && (present.empty() || present[0] != name))
        present.push_back(name);
    if (present.size() > 1) {
      Problem("the account is there under both names");
      return;
    }
    if (present.empty()) {
      // Equal names mean the run does not rename the account, so its absence is accepted as a
      // deletion. With different names it should have survived under one of them.
      if (oldName != newName) Problem("the renamed account is gone");
      return;
    }
    const std::string& name = present[0];
    // Compares just the leading base.size() bytes, so lines added during the run are allowed. If
    // the base had 3 lines and the file has 4, the check passes when the first 3 are unchanged.
    if (RecordBytes(name).compare(0, base.size(), base) != 0)
      Problem("the history of " + name + " is not whole under its name");
    if (records::LoadTestDetails(records::DetailFilePath(dir_, name), lines).size() < lines.size())
      Problem("the test detail of " + name + " is not whole under its name");
  }

  // Shows that the state can still be used: it adds an account, then appends a line and its detail
  // for the first known account, or for the built-in user when there is none. names_ was filled
  // before the addition, so the new account is not the one chosen.
  void CheckWriteAgain() {
    if (!store_.AddRecord("zz-again", "x", "2026-12-14"))
      Problem("no new account can be added afterwards");
    std::string user = names_.empty() ? accounts::DefaultUserName() : *names_.begin();
    files::Handle file = records::ReopenRecordFile(dir_, user);
    const std::string line =
        records::FormatRecordLine({2026, 12, 14, 10, 0, 0}, "英文", "1分00秒", "10", "10", "100");
    // The detail is tried only once the line is in, because SaveTestDetail is given the history
    // loaded from this file.
    if (!records::AppendRecord(file, line))
      Problem("no record line can be written afterwards");
    else if (!records::SaveTestDetail(records::DetailFilePath(dir_, user),
                                      {line.substr(0, line.size() - 2), false, {}},
                                      records::LoadHistory(file)))
      Problem("no test detail can be written afterwards");
    records::CloseRecordFile(file);
  }

  const CrashState& state_;
  const crash::Log& log_;
  std::string dir_;
  NotingDialogs dialogs_;
  accounts::UserStore store_;
  bool opened_ = false;
  // Stays empty when the store could not be opened.
  std::set<std::string> names_;
  std::vector<std::string> problems_;
};

// Turns a computed disk state into real files. The directory is emptied first, because all states
// of a workload share it and leftovers would hide a loss. Subdirectories come before the files
// that go into them.
void Materialize(const crash::DiskState& disk, const fs::path& dir) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const std::string& sub : disk.dirs) fs::create_directories(dir / sub);
  for (const auto& [path, bytes] : disk.files) {
    std::FILE* f = std::fopen((dir / path).c_str(), "wb");
    if (f == nullptr) continue;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

// Words one logged operation for the report. Changes to contents name the file object, while
// changes to directory entries name the path. For a truncation, offset holds the new length, and
// for a mark, path holds the text that was told.
std::string Describe(const crash::Op& op) {
  using K = crash::Op::Kind;
  switch (op.kind) {
    case K::Create:
      return "create " + op.path;
    case K::Write:
      return "write " + std::to_string(op.bytes.size()) + " bytes at " + std::to_string(op.offset) +
             " of " + op.object;
    case K::Truncate:
      return "truncate " + op.object + " to " + std::to_string(op.offset);
    case K::Grow:
      return "grow " + op.object;
    case K::SyncFile:
      return "fsync " + op.object;
    case K::SyncDir:
      return "fsync directory '" + op.path + "'";
    case K::Rename:
      return "rename " + op.path + " -> " + op.to;
    case K::Link:
      return "link " + op.path;
    case K::Unlink:
      return "unlink " + op.path;
    case K::Mkdir:
      return "mkdir " + op.path;
    case K::Rmdir:
      return "rmdir " + op.path;
    case K::Mark:
      return "told: " + Printable(op.path);
    case K::Fault:
      return "untracked " + op.path;
  }
  return "?";
}

// Owns a temporary directory for the whole check and removes it at the end. Without one nothing
// can be tried, so a failure to create it aborts.
struct Scratch {
  fs::path root;
  Scratch() {
    // A memory file system where there is one: thousands of states are written and read.
    const char* base = fs::is_directory("/dev/shm") && ::access("/dev/shm", W_OK) == 0
                           ? "/dev/shm"
                           : (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
    std::string pattern = std::string(base) + "/mosuo-crash-XXXXXX";
    // mkdtemp replaces the six X characters in place, so it needs the string's own writable
    // buffer, and pattern then holds the real path.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    root = pattern;
  }
  ~Scratch() {
    // The overload with an error code is used so that a failed removal cannot throw out of the
    // destructor.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

// Starts this same program again with the shim preloaded and waits for it. Returns the child's
// exit status, or -1 when it could not be started or was ended by a signal.
int RunRecorded(const std::string& self, const std::string& shim, const std::string& workload,
                const std::string& appDir, const std::string& dataDir, const std::string& log) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    // Existing entries for these two variables are dropped because appending a second one would
    // leave a duplicate, and a lookup commonly returns the first.
    if (entry.rfind("LD_PRELOAD=", 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0)
      env.push_back(entry);
  }
  env.push_back("LD_PRELOAD=" + shim);
  env.push_back("MOSUO_CRASH_DIR=" + dataDir);
  env.push_back("MOSUO_CRASH_LOG=" + log);
  env.push_back("QT_QPA_PLATFORM=offscreen");
  env.push_back("SDL_AUDIODRIVER=dummy");
  std::vector<std::string> args = {self, "--workload", workload, appDir, dataDir, log};
  // These arrays point into the strings of args and env, so neither vector may change before the
  // spawn. Both arrays must end in a null pointer.
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  for (auto& e : env) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Checks one workload; returns its violations.
std::size_t CheckWorkload(const std::string& self, const std::string& shim,
                          const crash::Workload& workload, const Scratch& scratch) {
  const fs::path appDir = scratch.root / (std::string(workload.name) + "-app");
  const fs::path dataDir = scratch.root / (std::string(workload.name) + "-data");
  const fs::path logPath = scratch.root / (std::string(workload.name) + ".log");
  fs::create_directories(appDir);
  fs::create_directories(dataDir);
  {
    // The application's own files go into appDir, outside the directory named in MOSUO_CRASH_DIR.
    // The array has no terminating zero, so sizeof gives exactly the bytes to write.
    const char table[] = {1, 'a', 1, '\xB9', '\xA4', '#'};
    std::FILE* f = std::fopen((appDir / "ktq.wb").c_str(), "wb");
    std::fwrite(table, 1, sizeof table, f);
    std::fclose(f);
    f = std::fopen((appDir / "dj.ktq").c_str(), "wb");
    const std::string text = "\xb9\xa4 \xb9\xa4 \xb9\xa4\r\n\xb9\xa4 \xb9\xa4\r\n";
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  // The closing slash is needed because file names are joined straight onto these strings, as in
  // dir_ + "yh.ktq".
  const int status = RunRecorded(self, shim, workload.name, appDir.string() + "/",
                                 dataDir.string() + "/", logPath.string());
  if (status != 0) {
    std::printf("%-18s the recorded run failed (status %d)\n", workload.name, status);
    // A failed run counts as one violation, so the program does not exit with success when nothing
    // was tested.
    return 1;
  }
  const crash::Log log = crash::ParseLog(files::ReadWhole(logPath.string()).value_or(""));
  std::size_t violations = log.faults.size();
  std::string marks;
  for (const crash::Op& op : log.ops)
    if (op.kind == crash::Op::Kind::Mark) marks += (marks.empty() ? "" : " ") + Split(op.path)[0];
  // Compares the kinds of marks, joined by spaces, such as "user record". A run that told less
  // than expected would leave less to check, and its clean result would mean little.
  if (marks != workload.marks) {
    std::printf("  the run told \"%s\" where \"%s\" was expected\n", marks.c_str(), workload.marks);
    ++violations;
  }
  for (const std::string& fault : log.faults) std::printf("  log: %s\n", fault.c_str());
  // Violations grouped by what went wrong, with the first state that showed it.
  std::map<std::string, std::pair<std::size_t, std::string>> seen;
  const fs::path stateDir = scratch.root / "state";
  const std::size_t states = crash::ForEachCrashState(log, [&](const CrashState& state) {
    Materialize(state.disk, stateDir);
    const std::vector<std::string> problems = StateCheck(state, log, stateDir.string() + "/").Run();
    if (problems.empty()) return;
    // Counts states, not problems: a state with three different problems adds 1 here and 1 to each
    // of three groups in seen.
    ++violations;
    for (const std::string& problem : problems) {
      auto& [count, example] = seen[problem];
      // Only the first state showing a problem is described; later ones raise the count.
      if (count++ == 0) {
        example = "after " + std::to_string(state.prefix) + " of " +
                  std::to_string(log.ops.size()) + " operations (" + state.how + ")";
        // prefix is the number of operations done before the cut, so the last one is at prefix -
        // 1. With prefix 0 there is none to name.
        if (state.prefix > 0) example += ", the last: " + Describe(log.ops[state.prefix - 1]);
      }
    }
  });
  std::printf("%-18s %5zu crash states tried, %zu violations  (%zu operations recorded: %s)\n",
              workload.name, states, violations, log.ops.size(), workload.what);
  for (const auto& [problem, found] : seen)
    std::printf("    %zu x %s\n      first %s\n", found.first, problem.c_str(),
                found.second.c_str());
  std::fflush(stdout);
  return violations;
}

}  // namespace

int main(int argc, char** argv) {
  // Line buffering lets each line appear at once even when the output goes to a pipe.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::vector<std::string> args(argv + 1, argv + argc);
  // The child's form is recognised before the options are read, since that loop would take its
  // arguments for workload names. args was copied earlier because QApplication may alter argc and
  // argv.
  if (args.size() == 5 && args[0] == "--workload") {
    QApplication app(argc, argv);
    return crash::RunWorkload(args[1], args[2], args[3], args[4]);
  }
  std::string shim = MOSUO_CRASH_SHIM;
  std::set<std::string> only;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--shim" && i + 1 < args.size())
      shim = args[++i];
    else
      only.insert(args[i]);
  }
  // The resolved path works however the program was started, which matters because posix_spawn
  // does not search PATH.
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const Scratch scratch;
  const auto start = std::chrono::steady_clock::now();
  std::size_t violations = 0;
  for (const crash::Workload& workload : crash::Workloads())
    if (only.empty() || only.count(workload.name) != 0)
      violations += CheckWorkload(self, shim, workload, scratch);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%zu violations in all (%.0f s)\n", violations, seconds);
  // The count itself is no use as an exit status, as the system keeps 8 bits of it and 256
  // violations would read as 0.
  return violations == 0 ? 0 : 1;
}
