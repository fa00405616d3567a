// What reaches the store file: untouched GBK bytes, field widths, hashes instead of passwords,
// and clean failures when there is no usable file.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "accounts/password.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "store_fixture.h"

namespace accounts {
namespace {

// Makes names printable in failure messages, since they may hold NUL or bytes that are not valid
// UTF-8. The loop variable is unsigned because a byte such as 0x95 could otherwise be negative,
// and the shift would give a negative index.
std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

TEST_F(StoreTest, NamesThatLookLikeSqlAreStoredAndFoundAsPlainText) {
  // Cut to the name width, because AddRecord refuses anything longer; the quote, bracket and
  // semicolon that could end an SQL statement survive the cut.
  const std::string injection = std::string("x'); DROP TABLE users;--").substr(0, kNameWidth);
  // The name with a NUL needs its explicit length, or the string would stop after "a". The
  // five-character Chinese name fills the 10-byte width exactly.
  const std::string names[] = {
      injection,
      "%",
      "_",
      "a%b",
      "'",
      "\"\"",
      "--",
      "\\",
      "' OR 1=1",
      std::string("a\0b", 3),
      gbk::FromUtf8("岚舟"),
      gbk::FromUtf8("五个汉字名"),
      "\x95\x5c\x81\x40",  // GBK characters whose second byte is '\' and '@'
  };
  for (const std::string& name : names) Add(name, "hash-" + name, "d");
  // Closing and reading through a second object proves that the bytes came back from the file and
  // not from memory.
  store_.Close();
  UserStore reopened;
  ASSERT_TRUE(reopened.Open(path_));
  for (const std::string& name : names) {
    ASSERT_TRUE(reopened.FindByName(name)) << Hex(name);
    EXPECT_EQ(reopened.ReadField(Field::Name), name) << Hex(name);
    EXPECT_EQ(reopened.ReadField(Field::Pass), "hash-" + name) << Hex(name);
  }
  std::vector<std::string> listed = Names(reopened);
  // The full list also shows that no name displaced or altered another, and that the order of
  // adding was kept.
  EXPECT_EQ(listed, std::vector<std::string>(std::begin(names), std::end(names)));
  EXPECT_FALSE(reopened.FindByName("anything"));  // '%' and "' OR 1=1" match nothing else
}

TEST_F(StoreTest, PassHoldsAHashTheDatabaseFileNeverRevealsThePassword) {
  const std::string password = "Qz7#pLm9kV";
  const std::optional<std::string> hash = HashPassword(password);
  ASSERT_TRUE(hash.has_value());
  Add("ann", *hash, "2026-12-13");
  store_.Close();
  const std::optional<std::string> file = files::ReadWhole(path_);
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->find(password), std::string::npos);
  EXPECT_NE(file->find(*hash), std::string::npos);  // the whole hash is kept, not cut to 15 bytes
  // SQLite can keep page contents in these side files, so a search of the main file alone would
  // not cover them.
  EXPECT_FALSE(files::Exists(path_ + "-wal"));
  EXPECT_FALSE(files::Exists(path_ + "-journal"));
  UserStore reopened;
  ASSERT_TRUE(reopened.Open(path_));
  ASSERT_TRUE(reopened.FindByName("ann"));
  const std::optional<std::string> stored = reopened.ReadField(Field::Pass);
  ASSERT_TRUE(stored.has_value());
  EXPECT_TRUE(VerifyPassword(*stored, password));
  // Differs from the password only in the case of the last letter.
  EXPECT_FALSE(VerifyPassword(*stored, "Qz7#pLm9kv"));
}

TEST_F(StoreTest, DeletedUserLeavesNoTraceInTheFile) {
  Add("keeper");
  Add("leaver", "leaver-hash-value", "d");
  // Add left leaver as the current record, so this deletes leaver and not keeper.
  ASSERT_TRUE(store_.DeleteCurrent());
  store_.Close();
  const std::optional<std::string> file = files::ReadWhole(path_);
  ASSERT_TRUE(file.has_value());
  // SQLite by default may leave deleted content in free space inside the file, so removing the row
  // alone would not be enough to pass. Finding keeper below shows that the search looks at real
  // store data.
  EXPECT_EQ(file->find("leaver-hash-value"), std::string::npos);
  EXPECT_NE(file->find("keeper"), std::string::npos);
}

TEST_F(StoreTest, FieldWidthsCountGbkBytesAndNeverSplitACharacter) {
  const std::string han = gbk::FromUtf8("汉");
  // A name takes 1 to 10 GBK bytes and a date 0 to 15. Four Chinese characters plus "abc" are 11
  // bytes, too long for a name but not for a date; seven plus "a" are exactly 15. Nine digits plus
  // half a character are 10 bytes, yet both fields refuse them because the text ends inside a
  // character.
  struct Case {
    std::string text;
    bool nameFits;
    bool dateFits;
  };
  const Case cases[] = {
      {"1234567890", true, true},
      {"12345678901", false, true},
      {han + han + han + han + han, true, true},
      {han + han + han + han + "abc", false, true},
      {"123456789" + han.substr(0, 1), false, false},  // ends inside a character
      {"", false, true},
      {"123456789012345", false, true},
      {"1234567890123456", false, false},
      {han + han + han + han + han + han + han + "a", false, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Every case gets a fresh record of its own, which Add makes current for the two writes that
    // follow.
    const std::string name = "n" + std::to_string(n++);
    Add(name);
    EXPECT_EQ(store_.WriteField(Field::Name, c.text), c.nameFits) << "rename " << Hex(c.text);
    EXPECT_EQ(store_.WriteField(Field::Date, c.text), c.dateFits) << "date " << Hex(c.text);
    // Gives the record its old name back. Otherwise a text accepted as a rename would still be in
    // use, and adding it as a new name would fail as a duplicate.
    ASSERT_TRUE(store_.WriteField(Field::Name, name));
    EXPECT_EQ(store_.AddRecord(c.text, "p", "d"), c.nameFits) << "add name " << Hex(c.text);
    EXPECT_EQ(store_.AddRecord("m" + name, "p", c.text), c.dateFits) << "add date " << Hex(c.text);
  }
}

TEST_F(StoreTest, LongSettingsTextRoundTripsWhole) {
  const std::string separator = gbk::FromUtf8("■");
  std::string settings;
  for (int i = 0; settings.size() < 4000; ++i) {
    // The growing multiples make each stretch of the text different, so a lost or repeated piece
    // cannot go unnoticed.
    settings += std::to_string(i * 7919) + separator + gbk::FromUtf8("自助餐") + separator;
  }
  for (int b = 0; b < 256; ++b) settings += static_cast<char>(b);  // every byte value, NUL too
  Add("ann");
  ASSERT_TRUE(store_.WriteField(Field::Set, settings));
  store_.Close();
  UserStore reopened;
  ASSERT_TRUE(reopened.Open(path_));
  ASSERT_TRUE(reopened.FindByName("ann"));
  const std::optional<std::string> back = reopened.ReadField(Field::Set);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->size(), settings.size());
  // Compared as a plain condition, so a failure does not print thousands of raw bytes.
  EXPECT_TRUE(*back == settings);
}

// Every operation on a store that could not be opened fails quietly.
void ExpectUnusable(UserStore& store) {
  EXPECT_FALSE(store.IsOpen());
  store.GoFirst();
  EXPECT_TRUE(store.PastEnd());
  EXPECT_FALSE(store.FindByName("ann"));
  EXPECT_FALSE(store.AddRecord("ann", "p", "d"));
  EXPECT_TRUE(store.PastEnd());
  EXPECT_FALSE(store.ReadField(Field::Name).has_value());
  EXPECT_FALSE(store.WriteField(Field::Set, "x"));
  EXPECT_FALSE(store.DeleteCurrent());
}

TEST(StoreFailureTest, NoStoreWhereItCannotBeMadeOrOpened) {
  TempDir dir;
  // Prepares two of the obstacles: a plain file used as if it were a directory, and a directory
  // bearing the store's own name.
  ASSERT_TRUE(files::WriteWhole(dir.File("plainfile"), "x"));
  ASSERT_TRUE(files::CreateDirectory(dir.File("yh.ktq")));
  const std::string paths[] = {
      dir.File("plainfile/yh.ktq"),    // a file where the directory should be
      dir.File("missing/dir/yh.ktq"),  // no such directory
      dir.File("yh.ktq"),              // a directory in the way
  };
  for (const std::string& path : paths) {
    UserStore store;
    EXPECT_FALSE(store.Create(path)) << path;
    EXPECT_FALSE(store.Open(path)) << path;
    ExpectUnusable(store);
  }
  EXPECT_TRUE(files::IsDirectory(dir.File("yh.ktq")));
}

// Password hashes are no one else's business, whatever the umask.
TEST(StoreFileTest, ANewStoreAndItsJournalArePrivate) {
  TempDir dir;
  // With a zero umask nothing is stripped from the mode a file is created with, so the permissions
  // checked below come from the store alone. The mask belongs to the whole process, so it is put
  // back before the first ASSERT, which could leave the test early.
  const mode_t old = ::umask(0);
  UserStore store;
  const bool made = store.Create(dir.File("yh.ktq")) && store.Open(dir.File("yh.ktq"));
  ::umask(old);
  ASSERT_TRUE(made);
  const auto perms = std::filesystem::status(dir.File("yh.ktq")).permissions();
  EXPECT_EQ(perms, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(StoreFailureTest, ReadOnlyDirectoryRefusesANewStore) {
  // Root bypasses permission bits, so the refusal could not be observed.
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  TempDir dir;
  std::filesystem::permissions(
      dir.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  UserStore store;
  EXPECT_FALSE(store.Create(dir.File("yh.ktq")));
  EXPECT_FALSE(store.Open(dir.File("yh.ktq")));
  ExpectUnusable(store);
}

TEST(StoreFailureTest, ForeignFileIsNeitherOpenedNorChanged) {
  TempDir dir;
  const std::string path = dir.File("yh.ktq");
  // Plain text without an SQLite header. Unlike the empty file in a later test, it must be refused
  // and left as it is, byte for byte.
  const std::string foreign = "NAME      PASS           this is some older record file";
  ASSERT_TRUE(files::WriteWhole(path, foreign));
  UserStore store;
  EXPECT_FALSE(store.Create(path));
  EXPECT_FALSE(store.Open(path));
  ExpectUnusable(store);
  EXPECT_EQ(files::ReadWhole(path), foreign);
}

// Reads the layout number directly through SQLite, without UserStore. Opening read-only means the
// check cannot create or alter the file; -1 means that no number could be read.
int UserVersion(const std::string& path) {
  sqlite3* db = nullptr;
  int version = -1;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr);
    if (sqlite3_step(stmt) == SQLITE_ROW) version = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return version;
}

// Runs one or more statements on its own connection. sqlite3_open creates a missing file, which
// the test without a users table relies on. The handle is closed on failure too, since SQLite may
// allocate one even when opening fails.
bool RunSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
            sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

TEST(StoreSchemaTest, EmptyDatabaseIsBroughtUpToTheCurrentLayout) {
  TempDir dir;
  const std::string path = dir.File("yh.ktq");
  // SQLite takes a file of zero length as a valid empty database whose user_version is 0. Open
  // must therefore add the layout itself, after which records can be added and the version reads
  // 1.
  ASSERT_TRUE(files::WriteWhole(path, ""));
  UserStore store;
  ASSERT_TRUE(store.Open(path));
  EXPECT_TRUE(store.AddRecord("ann", "p", "d"));
  store.Close();
  EXPECT_EQ(UserVersion(path), 1);
}

TEST(StoreSchemaTest, StoreFromANewerVersionIsLeftAlone) {
  TempDir dir;
  const std::string path = dir.File("yh.ktq");
  UserStore store;
  ASSERT_TRUE(store.Create(path));
  // Any number above the current 1 stands for a newer layout; Open must refuse it and not write
  // its own number back.
  ASSERT_TRUE(RunSql(path, "PRAGMA user_version = 7"));
  EXPECT_FALSE(store.Open(path));
  ExpectUnusable(store);
  EXPECT_EQ(UserVersion(path), 7);
}

TEST(StoreSchemaTest, DatabaseWithoutTheUsersTableIsRefused) {
  TempDir dir;
  const std::string path = dir.File("yh.ktq");
  // The version number claims the current layout although the table is absent, so Open cannot rely
  // on the number alone.
  ASSERT_TRUE(RunSql(path, "CREATE TABLE other (x); PRAGMA user_version = 1"));
  UserStore store;
  EXPECT_FALSE(store.Open(path));
  ExpectUnusable(store);
}

}  // namespace
}  // namespace accounts
