// A "yh.ktq" that is damaged, foreign or from a newer version: the store refuses it and never
// changes a byte of it; the login window says so once, naming the file, and the built-in user
// still enters while registration and login answer as without a store.
#include <sqlite3.h>

#include "accounts/storage_notice.h"
#include "login_fixture.h"
#include "platform/files.h"

namespace accounts {
namespace {

// Works on the file through SQLite directly, past UserStore, and creates the file if it is
// missing. The handle is closed after a failed open as well, because SQLite usually supplies one
// even then; closing a null handle does nothing.
bool RunSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  const bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                  sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

// A real store with two users, as bytes.
std::string StoreBytes(const TempDir& scratch, const char* extraSql = nullptr) {
  const std::string path = scratch.File("made.ktq");
  // DamagedCases calls this twice with the same directory, so the file of the first call has to go
  // before a new store is made.
  files::Delete(path);
  UserStore store;
  EXPECT_TRUE(store.Create(path) && store.Open(path));
  EXPECT_TRUE(store.AddRecord("ann", "hash-a", "2026-01-01"));
  EXPECT_TRUE(store.AddRecord("bob", "hash-b", "2026-01-02"));
  // Closed before the extra SQL and the reading, so that neither meets a store still in use.
  store.Close();
  if (extraSql != nullptr) {
    EXPECT_TRUE(RunSql(path, extraSql));
  }
  return files::ReadWhole(path).value_or("");
}

std::string DatabaseBytes(const TempDir& scratch, const char* sql) {
  const std::string path = scratch.File("other.db");
  // Three cases share this file name; without the deletion, a later one would find the tables of
  // an earlier one.
  files::Delete(path);
  EXPECT_TRUE(RunSql(path, sql));
  return files::ReadWhole(path).value_or("");
}

// The name only labels a failure; the bytes become the whole store file.
struct DamagedCase {
  const char* name;
  std::string bytes;
};

std::vector<DamagedCase> DamagedCases() {
  TempDir scratch;
  const std::string whole = StoreBytes(scratch);
  std::string brokenPage = whole;
  // Overwrites 32 bytes, offsets 8 to 39 of the second 4096-byte block. The first block, with the
  // file header, stays intact, so the damage does not show at the very start of the file.
  for (std::size_t i = 4096 + 8; i < 4096 + 40 && i < brokenPage.size(); ++i)
    brokenPage[i] = '\xEE';
  // The cases fail at different depths: no SQLite header, a header with too little behind it, a
  // sound database with foreign tables, version 1 without the users table, and a complete store
  // whose version is 2.
  return {
      {"not a database", "NAME      PASS           an older record file of some kind\r\n"},
      {"cut short", whole.substr(0, whole.size() / 2)},
      {"only the first bytes", whole.substr(0, 100)},
      {"a damaged page", brokenPage},
      {"another program's database",
       DatabaseBytes(scratch,
                     "CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT);"
                     "INSERT INTO notes (text) VALUES ('keep me')")},
      {"another program's database in WAL mode",
       DatabaseBytes(scratch,
                     "PRAGMA journal_mode = WAL; CREATE TABLE notes (x);"
                     "INSERT INTO notes VALUES (1)")},
      {"our version but no users table", DatabaseBytes(scratch,
                                                       "CREATE TABLE other (x);"
                                                       "PRAGMA user_version = 1")},
      {"a newer version", StoreBytes(scratch, "PRAGMA user_version = 2")},
  };
}

TEST(DamagedStoreTest, IsRefusedAndLeftByteForByte) {
  for (const DamagedCase& c : DamagedCases()) {
    // Empty bytes would count as a new store, as the next test shows, so a case that could not be
    // made must stop here.
    ASSERT_FALSE(c.bytes.empty()) << c.name;
    TempDir dir;
    const std::string path = dir.File("yh.ktq");
    ASSERT_TRUE(files::WriteWhole(path, c.bytes));
    UserStore store;
    EXPECT_FALSE(store.Open(path)) << c.name;
    // Create has to refuse as well: it must not replace a file that is already there.
    EXPECT_FALSE(store.Create(path)) << c.name;
    EXPECT_FALSE(store.IsOpen()) << c.name;
    EXPECT_FALSE(store.AddRecord("cat", "p", "d")) << c.name;
    EXPECT_FALSE(store.OpenBytes(c.bytes)) << c.name;
    // Compared after all the attempts, so a write by any of them would show. The side files
    // checked next would be traces of a transaction or of WAL mode.
    EXPECT_EQ(files::ReadWhole(path), c.bytes) << c.name;
    EXPECT_FALSE(files::Exists(path + "-journal")) << c.name;
    EXPECT_FALSE(files::Exists(path + "-wal")) << c.name;
  }
}

TEST(DamagedStoreTest, AWholeStoreOpensFromItsBytesInMemory) {
  TempDir scratch;
  UserStore store;
  ASSERT_TRUE(store.OpenBytes(StoreBytes(scratch)));
  EXPECT_EQ(store.ReadField(Field::Name), "ann");
  EXPECT_TRUE(store.FindByName("bob"));
  EXPECT_TRUE(store.AddRecord("cat", "p", "d"));  // in memory only
  // The same object is opened again while it holds three records; none of them may remain.
  EXPECT_TRUE(store.OpenBytes(""));               // no bytes: a new, empty store
  EXPECT_TRUE(store.PastEnd());
}

using DamagedStoreLoginTest = LoginTest;

TEST_F(DamagedStoreLoginTest, SaysOnceTheStoreCannotBeReadAndLetsOnlyTheBuiltInUserIn) {
  for (const DamagedCase& c : DamagedCases()) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(files::WriteWhole(StorePath(), c.bytes));
    // One fixture serves all the cases, so the store, messages and openings of the last round are
    // cleared before the next window starts.
    store_.Close();
    dialogs_.shown.clear();
    opened_.clear();
    MakeFirstStart();
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    const auto& told = dialogs_.shown[0];
    EXPECT_NE(told.text.find("用户资料文件无法读取"), std::string::npos) << told.text;
    EXPECT_NE(told.text.find(StorePath()), std::string::npos) << told.text;
    EXPECT_EQ(told.style, message_style::kError);
    EXPECT_EQ(ListedNames(), std::vector<std::string>{"岚舟"});

    // Registration and login answer as without a store.
    dialogs_.answers = {Answer::Ok};
    // The one scripted answer accepts the registration, so the attempt gets as far as the store
    // and fails there: the question and the failure bring the count from 1 to 3.
    TypeAndLogIn("ann", "annpw");
    ASSERT_EQ(dialogs_.shown.size(), 3u);
    EXPECT_EQ(dialogs_.shown[1].text, "没有此用户,是否注册为新用户?");
    EXPECT_EQ(dialogs_.shown[2].text, "注册失败!");
    EXPECT_TRUE(opened_.empty());

    TypeAndLogIn("岚舟", "");
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0].session.currentUser, DefaultUserName());
    EXPECT_EQ(dialogs_.shown.size(), 3u);  // told once only
    EXPECT_EQ(files::ReadWhole(StorePath()), c.bytes);
    EXPECT_FALSE(files::Exists(StorePath() + "-journal"));
  }
}

// The counterpart of the damaged cases: with no file at all, starting the window creates the store
// and leaves it open.
TEST_F(DamagedStoreLoginTest, AMissingStoreIsMadeWithoutAWord) {
  MakeFirstStart();
  EXPECT_TRUE(dialogs_.shown.empty());
  EXPECT_TRUE(store_.IsOpen());
}

TEST(StorageNoticeTest, TellsEachFailureOnceNamingTheFile) {
  ScriptedDialogs dialogs;
  StorageNotice notice(dialogs);
  // Six calls, two messages: each kind of failure is remembered separately, so the record message
  // does not silence the store message.
  for (int i = 0; i < 3; ++i) {
    notice.RecordWriteFailed("/data/jl/ann.jl");
    notice.StoreWriteFailed("/data/yh.ktq");
  }
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[0].text,
            "测试记录无法写入记录文件：\n/data/jl/ann.jl\n"
            "磁盘可能已满，或文件夹不允许写入。原有的记录没有改动。");
  EXPECT_EQ(dialogs.shown[1].text,
            "用户资料无法写入：\n/data/yh.ktq\n"
            "磁盘可能已满，或文件夹不允许写入。原有的用户资料没有改动。");
  for (const auto& shown : dialogs.shown) {
    EXPECT_EQ(shown.style, message_style::kError);
    EXPECT_EQ(shown.title, "注意:");
  }
}

}  // namespace
}  // namespace accounts
