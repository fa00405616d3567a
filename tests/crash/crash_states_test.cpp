// The disk states a power cut may leave, on small hand-made logs: the prefixes, one file's or one
// directory's un-synced changes dropped, the last un-synced write torn, and nothing that a sync
// made durable missing after it. Each state is written "<marks>|<dirs/ and files=bytes>", the
// marks being what the program had told the user before the cut.
#include "tests/crash/crash_states.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace crash {
namespace {

using Kind = Op::Kind;

// Hand-made operations bypass ParseLog, which would fill in the object, so the tests derive it
// here by the same rule: "a" gives "d" and "jl/a" gives "djl". An object that did not match its
// sync would make a durable change look lost.
std::string DirOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return "d" + (slash == std::string::npos ? std::string() : path.substr(0, slash));
}

// These helpers fill Op by position: kind, file, path, to, offset, bytes, object. Reordering the
// members of Op means changing them all.
Op Create(const std::string& path, int file) {
  return {Kind::Create, file, path, {}, 0, {}, DirOf(path)};
}
Op Write(int file, std::int64_t offset, const std::string& bytes) {
  return {Kind::Write, file, {}, {}, offset, bytes, "f" + std::to_string(file)};
}
Op SyncFile(int file) {
  return {Kind::SyncFile, file, {}, {}, 0, {}, "f" + std::to_string(file)};
}
// An empty dir is the root and gives "d", matching what DirOf returns for a name without a slash.
Op SyncDir(const std::string& dir) {
  return {Kind::SyncDir, -1, dir, {}, 0, {}, "d" + dir};
}
// The object comes from the new name, as in the parser.
Op Rename(const std::string& from, const std::string& to) {
  return {Kind::Rename, -1, from, to, 0, {}, DirOf(to)};
}
Op Unlink(const std::string& path) {
  return {Kind::Unlink, -1, path, {}, 0, {}, DirOf(path)};
}
Op Mkdir(const std::string& path) {
  return {Kind::Mkdir, -1, path, {}, 0, {}, DirOf(path)};
}
// The text is fixed because Describe shows only how many marks there were.
Op Mark() {
  return {Kind::Mark, -1, "told", {}, 0, {}, {}};
}

// Directories and files come out in sorted order, so equal states always give equal text. An empty
// disk after one mark is "1|", and an empty file shows as "a=".
std::string Describe(const CrashState& state) {
  std::string text = std::to_string(state.marks.size()) + "|";
  for (const std::string& dir : state.disk.dirs) text += dir + "/ ";
  for (const auto& [path, bytes] : state.disk.files) text += path + "=" + bytes + " ";
  if (text.back() == ' ') text.pop_back();
  return text;
}

// Besides collecting the states, this checks two promises of ForEachCrashState: no state is
// visited twice, and the returned count equals the number of visits.
std::set<std::string> States(const Log& log) {
  std::set<std::string> states;
  std::size_t visits = 0;
  const std::size_t count = ForEachCrashState(log, [&](const CrashState& state) {
    ++visits;
    EXPECT_TRUE(states.insert(Describe(state)).second) << "visited twice: " << Describe(state);
  });
  EXPECT_EQ(count, visits);
  return states;
}

// In the first case the prefixes give no file, an empty a and "hello". Leaving out "d" or "f0"
// repeats the first two, and tearing the five bytes at 1, 2 and 4 adds "h", "he" and "hell": six
// states in all.
TEST(CrashStates, EachStateTheModelAllowsAndNoOther) {
  struct Case {
    const char* what;
    // Numbered from 0 in name order, so with a and b in the base, a is file 0 and b is file 1. The
    // operations have to use these numbers, and a new file takes the next free one.
    std::map<std::string, std::string> base;  // durable files before the run
    std::vector<Op> ops;
    // The complete set: a state too many fails the case just as a missing one does.
    std::set<std::string> states;
  } cases[] = {
      {"a new file never synced: missing, empty, whole, or its write torn",
       {},
       {Create("a", 0), Write(0, 0, "hello")},
       {"0|", "0|a=", "0|a=hello", "0|a=h", "0|a=he", "0|a=hell"}},
      {"a file and its directory synced before the user is told stay whole; a later append may "
       "be missing or torn",
       {},
       {Create("a", 0), Write(0, 0, "ab"), SyncFile(0), SyncDir(""), Mark(), Write(0, 2, "cd")},
       {"0|", "0|a=", "0|a=ab", "0|a=a", "1|a=ab", "1|a=abcd", "1|a=abc"}},
      {"a synced file whose directory was not synced may lose its name",
       {},
       {Create("a", 0), Write(0, 0, "ab"), SyncFile(0), Mark()},
       {"0|", "0|a=", "0|a=ab", "0|a=a", "1|", "1|a=ab"}},
      {"a rename not made durable may be undone",
       {{"a", "v1"}},
       {Create("a.tmp", 1), Write(1, 0, "v2"), SyncFile(1), Rename("a.tmp", "a"), Mark()},
       {"0|a=v1", "0|a=v1 a.tmp=", "0|a=v1 a.tmp=v2", "0|a=v1 a.tmp=v", "0|a=v2", "1|a=v1",
        "1|a=v2"}},
      {"a rename whose directory was synced stays",
       {{"a", "v1"}},
       {Create("a.tmp", 1), Write(1, 0, "v2"), SyncFile(1), Rename("a.tmp", "a"), SyncDir(""),
        Mark()},
       {"0|a=v1", "0|a=v1 a.tmp=", "0|a=v1 a.tmp=v2", "0|a=v1 a.tmp=v", "0|a=v2", "1|a=v2"}},
      {"un-synced changes of two files: either may be missing without the other",
       {{"a", ""}, {"b", ""}},
       {Write(0, 0, "1"), Write(1, 0, "2"), Mark()},
       {"0|a= b=", "0|a=1 b=", "0|a=1 b=2", "0|a= b=2", "1|a=1 b=2", "1|a= b=2", "1|a=1 b="}},
      {"a removal may be undone until its directory is synced",
       {{"a", "x"}},
       {Unlink("a"), Mark(), SyncDir(""), Mark()},
       {"0|a=x", "0|", "1|", "1|a=x", "2|"}},
      {"only the last un-synced write is torn, never an earlier one",
       {},
       {Create("a", 0), SyncDir(""), Write(0, 0, "abcd"), Mark(), Write(0, 4, "efgh")},
       {"0|", "0|a=", "0|a=abcd", "0|a=a", "0|a=ab", "0|a=abc", "1|a=abcd", "1|a=", "1|a=a",
        "1|a=ab", "1|a=abc", "1|a=abcdefgh", "1|a=abcde", "1|a=abcdef", "1|a=abcdefg"}},
      {"a file in a new directory is only found once the directory's own entry is durable",
       {},
       {Mkdir("jl"), Create("jl/a", 0), Write(0, 0, "ab"), SyncFile(0), SyncDir("jl"), Mark()},
       {"0|", "0|jl/", "0|jl/ jl/a=", "0|jl/ jl/a=ab", "0|jl/ jl/a=a", "1|", "1|jl/ jl/a=ab"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Log log;
    // Counts up in the order the map is walked, which is what ties the base files to the numbers
    // in the operations.
    int file = 0;
    for (const auto& [path, bytes] : c.base) {
      log.baseNames[path] = file;
      log.baseBytes[file++] = bytes;
    }
    // The base directories stay empty, so a case that needs a directory has to start with Mkdir.
    log.ops = c.ops;
    EXPECT_EQ(States(log), c.states);
  }
}

// The shim's lines: "B"/"BD" the state before the run, then one line per call; paths and bytes
// in hex ("-" for none).
TEST(CrashStates, TheShimsLogIsReadIntoOperationsOnFilesAndDirectories) {
  // Two base lines, eight operations and one line that has to become a fault. In a "C" line, 0
  // after the inode means a new file and 1 an existing one that was emptied.
  const std::string text =
      "BD 6a6c\n"              // jl
      "B 11 6a6c2f61 6869\n"   // jl/a = "hi", inode 11
      "C 12 0 6a6c2f62\n"      // jl/b created, inode 12
      "W 12 0 7879\n"          // "xy" into jl/b
      "S 12\n"                 // jl/b synced
      "R 6a6c2f62 6a6c2f63\n"  // jl/b -> jl/c
      "D 6a6c\n"               // jl synced
      "C 11 1 6a6c2f61\n"      // jl/a opened with truncation
      "U 6a6c2f63\n"           // jl/c removed
      "A 6f6b\n"               // the user told "ok"
      "W 99 0 7a\n";           // a file the log never saw made
  const Log log = ParseLog(text);
  EXPECT_EQ(log.baseDirs, std::set<std::string>{"jl"});
  // jl/a takes number 0 from its "B" line, so jl/b, created later, becomes file 1.
  EXPECT_EQ(log.baseNames, (std::map<std::string, int>{{"jl/a", 0}}));
  EXPECT_EQ(log.baseBytes, (std::map<int, std::string>{{0, "hi"}}));
  // The truncating open of jl/a keeps its path but is tied to "f0", because it changes bytes and
  // not a directory entry. The rename and the removal are tied to "djl".
  struct Expected {
    Kind kind;
    int file;
    std::string path, to, bytes, object;
  } expected[] = {
      {Kind::Create, 1, "jl/b", "", "", "djl"},  {Kind::Write, 1, "", "", "xy", "f1"},
      {Kind::SyncFile, 1, "", "", "", "f1"},     {Kind::Rename, -1, "jl/b", "jl/c", "", "djl"},
      {Kind::SyncDir, -1, "jl", "", "", "djl"},  {Kind::Truncate, 0, "jl/a", "", "", "f0"},
      {Kind::Unlink, -1, "jl/c", "", "", "djl"}, {Kind::Mark, -1, "ok", "", "", ""},
  };
  // Has to stop the test on a mismatch, since the loop below uses the same index for both lists
  // and could run past the expected ones.
  ASSERT_EQ(log.ops.size(), std::size(expected));
  for (std::size_t i = 0; i < log.ops.size(); ++i) {
    SCOPED_TRACE("operation " + std::to_string(i));
    const Op& op = log.ops[i];
    EXPECT_EQ(op.kind, expected[i].kind);
    EXPECT_EQ(op.file, expected[i].file);
    EXPECT_EQ(op.path, expected[i].path);
    EXPECT_EQ(op.to, expected[i].to);
    EXPECT_EQ(op.bytes, expected[i].bytes);
    EXPECT_EQ(op.object, expected[i].object);
  }
  // Stops here unless there is exactly one fault, because the next line reads the first.
  ASSERT_EQ(log.faults.size(), 1u);
  EXPECT_NE(log.faults[0].find("never saw made"), std::string::npos) << log.faults[0];
}

}  // namespace
}  // namespace crash
