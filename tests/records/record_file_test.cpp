/*
 * Runs the record file functions on real files in a temporary directory and compares the bytes on
 * disk with what was appended. The fixture holds one handle that Open sets and that the append,
 * load, clear, close and delete calls then share; a handle of 0 stands for no open file. Opening
 * may ask a scripted question when a file is too large, and it must leave the position at the end
 * so that the next line lands there. Later tests cover failing writes, renaming and deletion.
 */
#include "records/record_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "records/record_file_name.h"
#include "records/record_line.h"
#include "tests/support/gbk_text.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The default-made iterator marks the end of the stream. A file that cannot be opened reads as
// empty, just like an empty one, so existence is checked apart where it matters.
std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Line(int second, const char* kind = "中文一") {
  return records::FormatRecordLine({2026, 3, 4, 10, 20, second}, G(kind), G("1分00秒"), "50", "100",
                                   "90");
}

std::string Stripped(const std::string& line) {
  return line.substr(0, line.size() - 2);
}

class RecordFileTest : public ::testing::Test {
 protected:
  void TearDown() override { files::Close(recordFile); }
  std::string PathOf(const std::string& user) { return records::RecordFilePath(dir.Path(), user); }
  files::Handle Open(const std::string& user) {
    // Lets a test open again and again without losing the earlier handle; on the first call this
    // closes 0.
    files::Close(recordFile);
    recordFile = records::OpenRecordFile(dir.Path(), user, dialogs);
    return recordFile;
  }

  TempDir dir;
  ScriptedDialogs dialogs;
  files::Handle recordFile = 0;
};

TEST_F(RecordFileTest, FirstOpenCreatesDirectoryAndEmptyFile) {
  std::string user = G("默认用户");
  ASSERT_FALSE(fs::exists(dir.Path() + "/jl"));
  ASSERT_NE(Open(user), 0);
  EXPECT_TRUE(fs::is_directory(dir.Path() + "/jl"));
  EXPECT_EQ(PathOf(user), dir.Path() + "/jl/默认用户.jl");
  EXPECT_TRUE(fs::is_regular_file(PathOf(user)));
  EXPECT_EQ(fs::file_size(PathOf(user)), 0u);
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_TRUE(records::LoadHistory(recordFile).empty());
}

TEST_F(RecordFileTest, ExistingFileOpensAtItsEnd) {
  WriteFile(PathOf("bob"), Line(1));
  Open("bob");
  EXPECT_EQ(files::Position(recordFile), 65);
  ASSERT_TRUE(records::AppendRecord(recordFile, Line(2)));
  EXPECT_EQ(Contents(PathOf("bob")), Line(1) + Line(2));
}

TEST_F(RecordFileTest, SizeRuleAsksOnlyAboveTheLimit) {
  // The limit is 10240 bytes: that size passes in silence and 10241 asks. Cancel keeps the file
  // and leaves the position at its end, Ok cuts it to 0. The last size is 158 whole lines, 10270
  // bytes.
  struct Case {
    std::size_t size;
    std::deque<Answer> answers;
    bool asked;
    std::size_t sizeAfter;
  } cases[] = {
      {10240, {}, false, 10240},
      {10241, {Answer::Cancel}, true, 10241},
      {10241, {Answer::Ok}, true, 0},
      {157 * 65 + 65, {Answer::Cancel}, true, 158 * 65},
  };
  for (const Case& c : cases) {
    WriteFile(PathOf("bob"), std::string(c.size, 'x'));
    dialogs = ScriptedDialogs(c.answers);
    ASSERT_NE(Open("bob"), 0);
    ASSERT_EQ(dialogs.shown.size(), c.asked ? 1u : 0u) << c.size;
    if (c.asked) {
      EXPECT_EQ(dialogs.shown[0].text, "记录文件已大于10K,是否清空?");
      EXPECT_EQ(dialogs.shown[0].style, 65);
      EXPECT_EQ(dialogs.shown[0].title, "注意:");
    }
    EXPECT_EQ(fs::file_size(PathOf("bob")), c.sizeAfter) << c.size;
    EXPECT_EQ(files::Position(recordFile), static_cast<std::int64_t>(c.sizeAfter)) << c.size;
  }
}

// When the file is cut from 20000 bytes to 0, the position must return to 0 too; a write at the
// old offset would leave a gap of zero bytes before the line.
TEST_F(RecordFileTest, EmptiedAtStartUpThenOneLine) {
  WriteFile(PathOf("bob"), std::string(20000, 'x'));
  dialogs = ScriptedDialogs({Answer::Ok});
  Open("bob");
  records::AppendRecord(recordFile, Line(7));
  EXPECT_EQ(Contents(PathOf("bob")), Line(7));
}

TEST_F(RecordFileTest, HistoryIsNewestFirstAndPositionStaysAtEnd) {
  Open("bob");
  ASSERT_TRUE(records::AppendRecord(recordFile, Line(1)));
  ASSERT_TRUE(records::AppendRecord(recordFile, Line(2, "英文")));
  EXPECT_EQ(records::LoadHistory(recordFile),
            (std::vector<std::string>{Stripped(Line(2, "英文")), Stripped(Line(1))}));
  // A test ending while the history window is open still appends after the last line.
  ASSERT_TRUE(records::AppendRecord(recordFile, Line(3)));
  EXPECT_EQ(Contents(PathOf("bob")), Line(1) + Line(2, "英文") + Line(3));
}

TEST_F(RecordFileTest, ClearEmptiesTheFileAndTheNextResultStandsAlone) {
  Open("bob");
  records::AppendRecord(recordFile, Line(1));
  records::AppendRecord(recordFile, Line(2));
  ASSERT_TRUE(records::ClearHistory(recordFile));
  EXPECT_EQ(fs::file_size(PathOf("bob")), 0u);
  EXPECT_TRUE(records::LoadHistory(recordFile).empty());
  records::AppendRecord(recordFile, Line(3));
  EXPECT_EQ(records::LoadHistory(recordFile), std::vector<std::string>{Stripped(Line(3))});
  EXPECT_EQ(Contents(PathOf("bob")), Line(3));
}

// An empty line ends the reading, so the text after it is not listed, yet it stays in the file and
// the next line goes behind it.
TEST_F(RecordFileTest, HistoryStopsAtTheFirstEmptyLineButAppendsGoToTheEnd) {
  WriteFile(PathOf("bob"), "first\r\nsecond\r\n\r\nafter gap\r\n");
  Open("bob");
  EXPECT_EQ(records::LoadHistory(recordFile), (std::vector<std::string>{"second", "first"}));
  records::AppendRecord(recordFile, Line(4));
  EXPECT_EQ(Contents(PathOf("bob")), "first\r\nsecond\r\n\r\nafter gap\r\n" + Line(4));
}

TEST_F(RecordFileTest, HistoryKeepsALastLineWithoutBreak) {
  WriteFile(PathOf("bob"), "one\r\ntwo");
  Open("bob");
  EXPECT_EQ(records::LoadHistory(recordFile), (std::vector<std::string>{"two", "one"}));
}

TEST_F(RecordFileTest, UnopenableFileLeavesNoHandleAndWritesNothing) {
  // A plain file called jl takes the place of the directory, so neither the directory nor a file
  // in it can be made.
  WriteFile(dir.Path() + "/jl", "not a directory");
  EXPECT_EQ(Open("bob"), 0);
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_FALSE(records::AppendRecord(recordFile, Line(1)));
  EXPECT_TRUE(records::LoadHistory(recordFile).empty());
  EXPECT_FALSE(records::ClearHistory(recordFile));
  EXPECT_EQ(Contents(dir.Path() + "/jl"), "not a directory");
}

TEST_F(RecordFileTest, DirectoryInPlaceOfTheFileLeavesNoHandle) {
  fs::create_directories(PathOf("bob"));
  EXPECT_EQ(Open("bob"), 0);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(RecordFileTest, HostileUserNameStaysInsideJl) {
  ASSERT_NE(Open("../../evil"), 0);
  records::AppendRecord(recordFile, Line(1));
  std::vector<std::string> entries;
  for (const auto& entry : fs::directory_iterator(dir.Path() + "/jl"))
    entries.push_back(entry.path().filename().string());
  EXPECT_EQ(entries, std::vector<std::string>{records::RecordFileName("../../evil")});
  // Unescaped, jl/../../evil.jl would climb two levels, from jl past the temporary directory to
  // its parent.
  EXPECT_FALSE(fs::exists(fs::path(dir.Path()).parent_path() / "evil.jl"));
}

// With the file-size limit just above the file, the write of a line stops part-way; what reached
// the file must be cut off again so the earlier lines end cleanly.
TEST_F(RecordFileTest, ShortWriteLeavesEarlierLinesIntact) {
  Open("bob");
  records::AppendRecord(recordFile, Line(1));
  records::AppendRecord(recordFile, Line(2));
  std::string before = Contents(PathOf("bob"));

  // Exceeding the limit raises SIGXFSZ, which ends the process by default; with the signal
  // ignored, the write fails with an error instead.
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit limited = saved;
  // Two lines are 130 bytes, so the limit is 160 and only 30 of the next 65 bytes fit. Just the
  // soft limit is lowered, as an ordinary process could not raise the hard one again.
  limited.rlim_cur = before.size() + 30;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  bool written = records::AppendRecord(recordFile, Line(3));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  // Limit and handler are put back before the result is checked, so the second append and later
  // tests run normally.
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(Contents(PathOf("bob")), before);
  // Lands at byte 130 only if the 30 partial bytes were cut off and the position went back with
  // them.
  ASSERT_TRUE(records::AppendRecord(recordFile, Line(4)));
  EXPECT_EQ(Contents(PathOf("bob")), before + Line(4));
}

TEST_F(RecordFileTest, RenameMovesTheFileAndReopensAtItsEnd) {
  Open("old");
  records::AppendRecord(recordFile, Line(1));
  records::CloseRecordFile(recordFile);
  EXPECT_EQ(records::MoveRecordFile(dir.Path(), "old", G("新名")), records::RecordMove::Moved);
  EXPECT_FALSE(fs::exists(PathOf("old")));
  // Reopening takes no dialogs, so unlike OpenRecordFile it has no way to ask about the size.
  recordFile = records::ReopenRecordFile(dir.Path(), G("新名"));
  ASSERT_NE(recordFile, 0);
  records::AppendRecord(recordFile, Line(2));
  EXPECT_EQ(Contents(PathOf(G("新名"))), Line(1) + Line(2));
}

TEST_F(RecordFileTest, RenameNeverOverwritesOrJoinsAnotherFile) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> makeTarget;
    std::optional<std::string> targetAfter;  // nothing: a directory or link, checked by existence
  } cases[] = {
      {"a file", [](const std::string& to) { WriteFile(to, Line(9)); }, Line(9)},
      {"a directory", [](const std::string& to) { fs::create_directories(to); }, std::nullopt},
      {"a dangling link",
       [](const std::string& to) {
         fs::create_directories(fs::path(to).parent_path());
         // A link to nowhere counts as absent for a check that follows links, and a plain rename
         // would replace it unnoticed.
         fs::create_symlink("/nonexistent/elsewhere", to);
       },
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new directory for each case, as the target made by the last one would still be there.
    TempDir fresh;
    std::string from = records::RecordFilePath(fresh.Path(), "old");
    std::string to = records::RecordFilePath(fresh.Path(), "taken");
    WriteFile(from, Line(1));
    c.makeTarget(to);
    records::RecordMove move = records::MoveRecordFile(fresh.Path(), "old", "taken");
    // Either refusal will do; what counts is that source and target are left as they were.
    EXPECT_TRUE(move == records::RecordMove::TargetTaken || move == records::RecordMove::Failed);
    EXPECT_EQ(Contents(from), Line(1));
    if (c.targetAfter) EXPECT_EQ(Contents(to), *c.targetAfter);
    // symlink_status looks at the link itself; plain exists would follow it and report false.
    EXPECT_TRUE(fs::exists(fs::symlink_status(to)));
  }
}

TEST_F(RecordFileTest, RenameWithoutAFileMovesNothing) {
  EXPECT_EQ(records::MoveRecordFile(dir.Path(), "old", "new"), records::RecordMove::NoFile);
  EXPECT_FALSE(fs::exists(PathOf("new")));
}

TEST_F(RecordFileTest, DeleteClosesAndRemovesTheFile) {
  Open("bob");
  records::AppendRecord(recordFile, Line(1));
  // Kept because DeleteRecordFile sets recordFile to 0, and the old value is needed to ask whether
  // it was closed.
  files::Handle deleted = recordFile;
  EXPECT_TRUE(records::DeleteRecordFile(recordFile, dir.Path(), "bob"));
  EXPECT_EQ(recordFile, 0);
  EXPECT_FALSE(files::IsOpen(deleted));
  EXPECT_FALSE(fs::exists(PathOf("bob")));
}

TEST_F(RecordFileTest, CloseResetsTheHandle) {
  Open("bob");
  files::Handle closed = recordFile;
  records::CloseRecordFile(recordFile);
  EXPECT_EQ(recordFile, 0);
  EXPECT_FALSE(files::IsOpen(closed));
}

}  // namespace
