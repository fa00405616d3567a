// The detail file beside the record file: what is saved comes back, tests whose record line left
// the record file go, a damaged file is put aside, and the file follows the account.

#include "records/detail_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "records/record_file_name.h"
#include "tests/support/gbk_text.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

records::TestDetail SavedTest(const std::string& line, const char* typed) {
  records::TestDetail test;
  test.recordLine = line;
  test.chinese = true;
  records::CharDetail c;
  c.expected = G("又");
  c.typed = G(typed);
  c.right = c.expected == c.typed;
  c.keys = "cca ";
  c.code = "cca";
  c.shortestCode = "c";
  c.shortestKeys = 2;
  c.recallMs = 1234;
  c.executionMs = 321;
  c.keyMs = {1234, 120, 95, 106};
  c.cause = c.right ? "long-way" : "key";
  test.chars = {c, c};
  test.diagnosed = true;
  if (!c.right) test.confusions = {{'a', 'b', 2}, {'k', 'j', 1}};
  test.chars[1].wordChars = 0;
  test.chars[1].keys = "";
  test.chars[1].keyMs = {};
  return test;
}

class DetailStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir_.Path() + "/jl"); }
  std::string Path(const std::string& user = "bob") {
    return records::DetailFilePath(dir_.Path(), user);
  }
  TempDir dir_;
};

TEST_F(DetailStoreTest, WhatIsSavedComesBack) {
  const records::TestDetail a = SavedTest("line A", "又"), b = SavedTest("line B", "工");
  ASSERT_TRUE(records::SaveTestDetail(Path(), a, {"line A"}));
  ASSERT_TRUE(records::SaveTestDetail(Path(), b, {"line A", "line B"}));
  const auto loaded = records::LoadTestDetails(Path(), {"line B", "line A"});
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0].recordLine, "line A");  // oldest first
  EXPECT_EQ(loaded[0].chars, a.chars);
  EXPECT_EQ(loaded[1].chars, b.chars);
  EXPECT_FALSE(loaded[1].chars[0].right);
  EXPECT_TRUE(loaded[1].diagnosed);
  EXPECT_EQ(loaded[1].confusions, b.confusions);
  EXPECT_TRUE(loaded[0].confusions.empty());
  EXPECT_EQ(fs::status(Path()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

int UserVersion(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr);
  const int version = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return version;
}

// The schema version a save brings every file to.
constexpr int kNewestSchema = 5;

// The tables as the first program wrote them.
constexpr const char* kFirstSchema =
    "CREATE TABLE tests (id INTEGER PRIMARY KEY, record_line BLOB NOT NULL,"
    " chinese INTEGER NOT NULL);"
    "CREATE TABLE chars (test_id INTEGER NOT NULL, seq INTEGER NOT NULL,"
    " expected BLOB NOT NULL, typed BLOB NOT NULL, is_right INTEGER NOT NULL,"
    " keys BLOB NOT NULL, code BLOB NOT NULL, word_chars INTEGER NOT NULL,"
    " shortest_code BLOB NOT NULL, shortest_keys INTEGER NOT NULL,"
    " recall_ms INTEGER NOT NULL, execution_ms INTEGER NOT NULL,"
    " PRIMARY KEY (test_id, seq)) WITHOUT ROWID;";

bool ExecOn(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  const bool done = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return done;
}

// A file written before key times were kept: read as it is, and brought forward by the next save
// without losing its tests.
TEST_F(DetailStoreTest, AFileOfTheFirstSchemaIsReadAndBroughtForward) {
  ASSERT_TRUE(
      ExecOn(Path(), std::string(kFirstSchema) +
                         "INSERT INTO tests VALUES (1, CAST('old' AS BLOB), 1);"
                         "INSERT INTO chars VALUES (1, 0, 'x', 'x', 1, 'x', '', 1, '', 0, 5, 6);"
                         "PRAGMA user_version = 1;"));
  auto loaded = records::LoadTestDetails(Path(), {"old"});
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].chars.at(0).recallMs, 5);
  EXPECT_TRUE(loaded[0].chars[0].keyMs.empty());
  EXPECT_FALSE(records::LoadLearnValue(Path(), "hint_delay_ms"));

  const records::TestDetail added = SavedTest("new", "又");
  ASSERT_TRUE(records::SaveTestDetail(Path(), added, {"old", "new"}));
  EXPECT_EQ(UserVersion(Path()), kNewestSchema);
  loaded = records::LoadTestDetails(Path(), {"old", "new"});
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0].chars.at(0).executionMs, 6);
  EXPECT_TRUE(loaded[0].chars[0].keyMs.empty());
  EXPECT_EQ(loaded[1].chars, added.chars);
}

// A file of the second schema (key times, no causes): its tests come back undiagnosed, the next
// save brings it forward, and the record file beside it keeps its bytes.
TEST_F(DetailStoreTest, AFileOfTheSecondSchemaIsBroughtForwardUndiagnosed) {
  const std::string recordFile = records::RecordFilePath(dir_.Path(), "bob");
  const std::string recordBytes = "old record line\r\n";
  {
    std::FILE* f = std::fopen(recordFile.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(recordBytes.data(), 1, recordBytes.size(), f);
    std::fclose(f);
  }
  ASSERT_TRUE(
      ExecOn(Path(), std::string(kFirstSchema) +
                         "ALTER TABLE chars ADD COLUMN key_ms BLOB NOT NULL DEFAULT x'';"
                         "CREATE TABLE learn_state (name BLOB PRIMARY KEY, value INTEGER NOT NULL)"
                         " WITHOUT ROWID;"
                         // Names and record lines as the program writes them: blobs, never text.
                         "INSERT INTO learn_state VALUES (CAST('hint_delay_ms' AS BLOB), 900);"
                         "INSERT INTO tests VALUES (1, CAST('old' AS BLOB), 1);"
                         "INSERT INTO chars VALUES (1, 0, 'x', 'y', 0, 'y', '', 1, '', 0, 5, 6,"
                         " '5 1');"
                         "PRAGMA user_version = 2;"));
  auto loaded = records::LoadTestDetails(Path(), {"old"});
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_FALSE(loaded[0].diagnosed);
  EXPECT_EQ(loaded[0].chars.at(0).cause, "");
  EXPECT_EQ(loaded[0].chars[0].keyMs, (std::vector<std::int32_t>{5, 1}));

  const records::TestDetail added = SavedTest("new", "工");
  ASSERT_TRUE(records::SaveTestDetail(Path(), added, {"old", "new"}));
  EXPECT_EQ(UserVersion(Path()), kNewestSchema);
  loaded = records::LoadTestDetails(Path(), {"old", "new"});
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_FALSE(loaded[0].diagnosed);
  EXPECT_TRUE(loaded[0].confusions.empty());
  EXPECT_EQ(loaded[0].chars.at(0).typed, "y");
  EXPECT_TRUE(loaded[1].diagnosed);
  EXPECT_EQ(loaded[1].chars, added.chars);
  EXPECT_EQ(loaded[1].confusions, added.confusions);
  EXPECT_EQ(records::LoadLearnValue(Path(), "hint_delay_ms"), 900);

  // The confusions go with their test once its record line has left.
  ASSERT_TRUE(records::SaveTestDetail(Path(), SavedTest("newer", "又"), {"newer"}));
  sqlite3* db = nullptr;
  sqlite3_open(Path().c_str(), &db);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT count(*) FROM confusions", -1, &stmt, nullptr);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(stmt, 0), 0);
  sqlite3_finalize(stmt);
  sqlite3_close(db);

  std::ifstream in(recordFile, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), recordBytes);
}

// A file of the third schema (causes, no course): the next save brings it forward with its tests,
// and the course begins empty there.
TEST_F(DetailStoreTest, AFileOfTheThirdSchemaIsBroughtForwardWithoutACourse) {
  ASSERT_TRUE(ExecOn(
      Path(), std::string(kFirstSchema) +
                  "ALTER TABLE chars ADD COLUMN key_ms BLOB NOT NULL DEFAULT x'';"
                  "CREATE TABLE learn_state (name BLOB PRIMARY KEY, value INTEGER NOT NULL)"
                  " WITHOUT ROWID;"
                  "ALTER TABLE chars ADD COLUMN cause BLOB NOT NULL DEFAULT x'';"
                  "ALTER TABLE tests ADD COLUMN diagnosed INTEGER NOT NULL DEFAULT 0;"
                  "CREATE TABLE confusions (test_id INTEGER NOT NULL, expected BLOB NOT NULL,"
                  " typed BLOB NOT NULL, count INTEGER NOT NULL,"
                  " PRIMARY KEY (test_id, expected, typed)) WITHOUT ROWID;"
                  "INSERT INTO learn_state VALUES (CAST('hint_delay_ms' AS BLOB), 900);"
                  "INSERT INTO tests VALUES (1, CAST('old' AS BLOB), 1, 1);"
                  "INSERT INTO chars VALUES (1, 0, 'x', 'y', 0, 'y', '', 1, '', 0, 5, 6,"
                  " '5 1', CAST('key' AS BLOB));"
                  "INSERT INTO confusions VALUES (1, CAST('a' AS BLOB), CAST('s' AS BLOB), 1);"
                  "PRAGMA user_version = 3;"));
  EXPECT_TRUE(records::LoadCourseItems(Path()).empty());

  ASSERT_TRUE(records::SaveCourseItems(Path(), {G("的"), G("一")}));
  EXPECT_EQ(UserVersion(Path()), kNewestSchema);
  EXPECT_EQ(records::LoadCourseItems(Path()), (std::vector<std::string>{G("的"), G("一")}));
  const auto loaded = records::LoadTestDetails(Path(), {"old"});
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_TRUE(loaded[0].diagnosed);
  EXPECT_EQ(loaded[0].chars.at(0).cause, "key");
  EXPECT_EQ(loaded[0].confusions, (std::vector<records::KeyConfusion>{{'a', 's', 1}}));
  EXPECT_EQ(records::LoadLearnValue(Path(), "hint_delay_ms"), 900);
}

// The items keep the order they were unlocked in; a save replaces them all; a test's save leaves
// them; the file carries them through a rename.
TEST_F(DetailStoreTest, TheCourseItemsComeBackInTheirOrderAndFollowARename) {
  EXPECT_TRUE(records::LoadCourseItems(Path()).empty());  // no file yet
  const std::vector<std::string> first = {G("上"), G("的"), G("我们"), G("一")};
  ASSERT_TRUE(records::SaveCourseItems(Path(), first));
  EXPECT_EQ(records::LoadCourseItems(Path()), first);
  const std::vector<std::string> more = {G("上"), G("的"), G("我们"), G("一"), G("是")};
  ASSERT_TRUE(records::SaveCourseItems(Path(), more));
  ASSERT_TRUE(records::SaveTestDetail(Path(), SavedTest("line A", "又"), {}));
  EXPECT_EQ(records::LoadCourseItems(Path()), more);
  EXPECT_EQ(records::MoveDetailFile(dir_.Path(), "bob", "rob"), records::RecordMove::Moved);
  EXPECT_EQ(records::LoadCourseItems(Path("rob")), more);
  EXPECT_TRUE(records::LoadCourseItems(Path("bob")).empty());
}

// What a fold is handed: each test it gets adds one review to the state named by its record line.
std::vector<records::ItemMemory> CountReviews(const std::vector<records::TestDetail>& tests,
                                              const records::MemoryStates& states) {
  records::MemoryStates changed;
  for (const records::TestDetail& test : tests) {
    auto found = changed.find(test.recordLine);
    if (found == changed.end()) {
      const auto before = states.find(test.recordLine);
      found = changed
                  .emplace(test.recordLine, before != states.end()
                                                ? before->second
                                                : records::ItemMemory{.item = test.recordLine})
                  .first;
    }
    ++found->second.reviews;
    found->second.stability = 1.5;
  }
  std::vector<records::ItemMemory> result;
  for (const auto& [item, m] : changed) result.push_back(m);
  return result;
}

int Reviews(const records::StoredMemories& stored, const std::string& item) {
  const auto found = stored.states.find(item);
  return found == stored.states.end() ? 0 : found->second.reviews;
}

// A file from before memory states were kept: the first save folds every test the record file
// keeps, once, oldest first; later saves fold only their own test.
TEST_F(DetailStoreTest, AFileWithoutMemoryStatesHasItsTestsFoldedAtTheNextSave) {
  ASSERT_TRUE(ExecOn(
      Path(), std::string(kFirstSchema) +
                  "ALTER TABLE chars ADD COLUMN key_ms BLOB NOT NULL DEFAULT x'';"
                  "CREATE TABLE learn_state (name BLOB PRIMARY KEY, value INTEGER NOT NULL)"
                  " WITHOUT ROWID;"
                  "ALTER TABLE chars ADD COLUMN cause BLOB NOT NULL DEFAULT x'';"
                  "ALTER TABLE tests ADD COLUMN diagnosed INTEGER NOT NULL DEFAULT 0;"
                  "CREATE TABLE confusions (test_id INTEGER NOT NULL, expected BLOB NOT NULL,"
                  " typed BLOB NOT NULL, count INTEGER NOT NULL,"
                  " PRIMARY KEY (test_id, expected, typed)) WITHOUT ROWID;"
                  "INSERT INTO tests VALUES (1, CAST('old' AS BLOB), 1, 1);"
                  "INSERT INTO tests VALUES (2, CAST('cleared' AS BLOB), 1, 1);"
                  "INSERT INTO tests VALUES (3, CAST('older' AS BLOB), 1, 1);"
                  "PRAGMA user_version = 3;"));
  EXPECT_FALSE(records::LoadMemories(Path()).replayed);
  EXPECT_TRUE(records::LoadMemories(Path()).states.empty());

  // "cleared" has left the record file: it is dropped, not folded.
  std::vector<std::vector<std::string>> handed;
  const records::FoldTests spy = [&](const std::vector<records::TestDetail>& tests,
                                     const records::MemoryStates& states) {
    handed.emplace_back();
    for (const auto& t : tests) handed.back().push_back(t.recordLine);
    return CountReviews(tests, states);
  };
  ASSERT_TRUE(
      records::SaveTestDetail(Path(), SavedTest("new", "又"), {"old", "older", "new"}, spy));
  ASSERT_TRUE(records::SaveTestDetail(Path(), SavedTest("newer", "又"),
                                      {"old", "older", "new", "newer"}, spy));
  EXPECT_EQ(handed, (std::vector<std::vector<std::string>>{{"old", "older", "new"}, {"newer"}}));
  const records::StoredMemories stored = records::LoadMemories(Path());
  EXPECT_TRUE(stored.replayed);
  for (const char* item : {"old", "older", "new", "newer"}) EXPECT_EQ(Reviews(stored, item), 1);
  EXPECT_EQ(Reviews(stored, "cleared"), 0);
  EXPECT_EQ(stored.states.at("old").stability, 1.5);
  EXPECT_EQ(UserVersion(Path()), kNewestSchema);
}

// A save whose fold cannot be written keeps neither the test nor any state.
TEST_F(DetailStoreTest, AFailedFoldLeavesTheFileAsItWas) {
  ASSERT_TRUE(records::SaveTestDetail(Path(), SavedTest("line A", "又"), {"line A"}, CountReviews));
  const records::FoldTests unwritable = [](const std::vector<records::TestDetail>&,
                                           const records::MemoryStates&) {
    return std::vector<records::ItemMemory>{{.item = "x"}};
  };
  ASSERT_TRUE(ExecOn(Path(),
                     "CREATE TRIGGER refuse BEFORE INSERT ON memories"
                     " BEGIN SELECT RAISE(ABORT, 'no'); END;"));
  EXPECT_FALSE(
      records::SaveTestDetail(Path(), SavedTest("line B", "又"), {"line A", "line B"}, unwritable));
  EXPECT_EQ(records::LoadTestDetails(Path(), {"line A", "line B"}).size(), 1u);
  EXPECT_EQ(records::LoadMemories(Path()).states.size(), 1u);
}

TEST_F(DetailStoreTest, LearnValuesAreKeptByName) {
  EXPECT_FALSE(records::LoadLearnValue(Path(), "hint_delay_ms"));  // no file yet
  ASSERT_TRUE(records::SaveLearnValue(Path(), "hint_delay_ms", 0));
  ASSERT_TRUE(records::SaveLearnValue(Path(), "other", -1));
  EXPECT_EQ(records::LoadLearnValue(Path(), "hint_delay_ms"), 0);
  ASSERT_TRUE(records::SaveLearnValue(Path(), "hint_delay_ms", 1500));
  EXPECT_EQ(records::LoadLearnValue(Path(), "hint_delay_ms"), 1500);
  EXPECT_EQ(records::LoadLearnValue(Path(), "other"), -1);
  EXPECT_FALSE(records::LoadLearnValue(Path(), "missing"));
  // The values live beside the tests and leave them alone.
  ASSERT_TRUE(records::SaveTestDetail(Path(), SavedTest("line A", "又"), {"line A"}));
  EXPECT_EQ(records::LoadLearnValue(Path(), "hint_delay_ms"), 1500);
  EXPECT_EQ(records::LoadTestDetails(Path(), {"line A"}).size(), 1u);
}

// The record file is the truth: a test whose line is gone from it is neither loaded nor kept.
TEST_F(DetailStoreTest, TestsWhoseRecordLineLeftAreDropped) {
  ASSERT_TRUE(records::SaveTestDetail(Path(), SavedTest("line A", "又"), {"line A"}));
  EXPECT_TRUE(records::LoadTestDetails(Path(), {"line B"}).empty());
  // "清空" emptied the record file, then test B was saved.
  ASSERT_TRUE(records::SaveTestDetail(Path(), SavedTest("line B", "又"), {"line B"}));
  const auto loaded = records::LoadTestDetails(Path(), {"line A", "line B"});
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].recordLine, "line B");
}

TEST_F(DetailStoreTest, ADamagedFileIsPutAsideAndANewOneBegun) {
  files::WriteWhole(Path(), std::string(4096, 'x'));
  EXPECT_TRUE(records::LoadTestDetails(Path(), {"line A"}).empty());
  ASSERT_TRUE(records::SaveTestDetail(Path(), SavedTest("line A", "又"), {"line A"}));
  EXPECT_EQ(records::LoadTestDetails(Path(), {"line A"}).size(), 1u);
  EXPECT_EQ(files::ReadWhole(Path() + ".damaged"), std::string(4096, 'x'));
}

// The program was killed in the middle of a save: its journal is left beside the file, and the
// file may already hold half the change. Reading rolls the change back; the saved tests show.
TEST_F(DetailStoreTest, ASaveCutShortIsRolledBackWhenTheTestsAreRead) {
  ASSERT_TRUE(records::SaveTestDetail(Path(), SavedTest("line A", "又"), {"line A"}));
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(Path().c_str(), &db);
    // A cache of one page spills the change into the file before the commit that never comes.
    sqlite3_exec(db, "PRAGMA cache_size=1; BEGIN IMMEDIATE; DELETE FROM chars; DELETE FROM tests;",
                 nullptr, nullptr, nullptr);
    _exit(0);
  }
  int status = 0;
  waitpid(writer, &status, 0);
  ASSERT_TRUE(fs::exists(Path() + "-journal")) << "the cut-short save left no journal";
  const auto loaded = records::LoadTestDetails(Path(), {"line A"});
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].chars.size(), 2u);
}

TEST_F(DetailStoreTest, AFileThatCannotBeWrittenSaysSo) {
  fs::create_directories(Path());  // a directory stands where the file should be
  EXPECT_FALSE(records::SaveTestDetail(Path(), SavedTest("line A", "又"), {"line A"}));
  EXPECT_TRUE(records::LoadTestDetails(Path(), {"line A"}).empty());
}

// Every name keeps its detail inside "jl", and no detail file is ever someone's record file.
TEST(DetailFileTest, NamedAfterTheRecordFileAndNeverOne) {
  const std::string names[] = {"bob", "bob.jl",     "bob.jl.db",
                               "%41", "../../evil", ".hidden",
                               "",    G("张三"),    std::string("\x81\x20", 2)};
  std::set<std::string> paths;
  for (const std::string& name : names) {
    const std::string detail = records::DetailFilePath("/app/", name);
    EXPECT_EQ(detail, records::RecordFilePath("/app/", name) + ".db");
    EXPECT_EQ(fs::path(detail).lexically_normal().parent_path(), "/app/jl") << detail;
    paths.insert(detail);
    paths.insert(records::RecordFilePath("/app/", name));
  }
  EXPECT_EQ(paths.size(), 2 * std::size(names));
}

TEST_F(DetailStoreTest, TheFileFollowsARenameAndGoesWithTheAccount) {
  ASSERT_TRUE(records::SaveTestDetail(Path("bob"), SavedTest("line A", "又"), {"line A"}));
  files::WriteWhole(Path("bob") + "-journal", "");  // an empty journal is not hot
  EXPECT_EQ(records::MoveDetailFile(dir_.Path(), "bob", "rob"), records::RecordMove::Moved);
  EXPECT_FALSE(fs::exists(Path("bob")));
  EXPECT_EQ(records::LoadTestDetails(Path("rob"), {"line A"}).size(), 1u);
  EXPECT_TRUE(fs::exists(Path("rob") + "-journal"));
  EXPECT_EQ(records::MoveDetailFile(dir_.Path(), "bob", "rob"), records::RecordMove::TargetTaken);
  EXPECT_EQ(records::MoveDetailFile(dir_.Path(), "nobody", "sue"), records::RecordMove::NoFile);
  EXPECT_TRUE(records::DeleteDetailFile(dir_.Path(), "rob"));
  EXPECT_FALSE(fs::exists(Path("rob")));
  EXPECT_FALSE(fs::exists(Path("rob") + "-journal"));
  EXPECT_TRUE(records::DeleteDetailFile(dir_.Path(), "rob"));  // nothing left to delete
}

}  // namespace
