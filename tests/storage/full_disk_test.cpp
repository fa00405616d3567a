// A disk that fills up or turns read-only under a record append or a store write: the write
// fails, what was there before stays as it was, and the program goes on. Runs with the write
// failure shim preloaded (write_fail_shim.c), steered through its environment variables.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "accounts/user_store.h"
#include "platform/files.h"
#include "records/record_file.h"
#include "tests/support/temp_dir.h"

namespace {

// The disk below dir refuses writes after allow more bytes, with the error number given.
class FullDisk {
 public:
  FullDisk(const std::string& dir, long long allow, int error = ENOSPC) {
    ::setenv("MOSUO_FAIL_WRITES_ALLOW", std::to_string(allow).c_str(), 1);
    ::setenv("MOSUO_FAIL_WRITES_ERRNO", std::to_string(error).c_str(), 1);
    ::setenv("MOSUO_FAIL_WRITES_UNDER", dir.c_str(), 1);
  }
  ~FullDisk() { ::unsetenv("MOSUO_FAIL_WRITES_UNDER"); }
};

const std::string kLine1 = std::string(63, 'a') + "\r\n";
const std::string kLine2 = std::string(63, 'b') + "\r\n";
const std::string kLine3 = std::string(63, 'c') + "\r\n";

TEST(FullDiskTest, TheShimIsLoaded) {
  TempDir dir;
  files::Handle file = files::Open(dir.File("x"), files::OpenMode::Create);
  {
    FullDisk full(dir.Path(), 0);
    EXPECT_FALSE(files::Write(file, "x")) << "run with LD_PRELOAD=write_fail_shim.so";
  }
  files::Close(file);
}

TEST(FullDiskTest, AFailedAppendLeavesTheEarlierLinesAndNoPartOfTheNewOne) {
  struct Case {
    const char* name;
    long long allow;  // bytes that still fit on the disk
    int error;
  } cases[] = {
      {"nothing fits", 0, ENOSPC},
      {"part of the line fits", 20, ENOSPC},
      {"all but the line break fits", 64, ENOSPC},
      {"the file system turned read-only", 0, EROFS},
      {"an input/output error", 7, EIO},
  };
  for (const Case& c : cases) {
    TempDir dir;
    ASSERT_TRUE(files::WriteWhole(dir.File("u.jl"), kLine1 + kLine2));
    files::Handle file = files::Open(dir.File("u.jl"), files::OpenMode::ReadWrite);
    ASSERT_NE(file, 0);
    {
      FullDisk full(dir.Path(), c.allow, c.error);
      EXPECT_FALSE(records::AppendRecord(file, kLine3)) << c.name;
      EXPECT_FALSE(records::AppendRecord(file, kLine3)) << c.name;
      EXPECT_EQ(files::ReadWhole(dir.File("u.jl")), kLine1 + kLine2) << c.name;
    }
    // Room again: the next line follows the earlier ones on a line of its own.
    EXPECT_TRUE(records::AppendRecord(file, kLine3)) << c.name;
    EXPECT_EQ(records::LoadHistory(file),
              (std::vector<std::string>{std::string(63, 'c'), std::string(63, 'b'),
                                        std::string(63, 'a')}))
        << c.name;
    files::Close(file);
    EXPECT_EQ(files::ReadWhole(dir.File("u.jl")), kLine1 + kLine2 + kLine3) << c.name;
  }
}

std::string IntegrityOf(const std::string& path) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
    if (sqlite3_step(stmt) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return result;
}

TEST(FullDiskTest, AFailedStoreWriteKeepsEveryEarlierUserAndIsReported) {
  struct Case {
    const char* name;
    long long allow;
    int error;
  } cases[] = {
      {"nothing fits", 0, ENOSPC},
      {"the journal fits, the store does not", 3000, ENOSPC},
      {"the file system turned read-only", 0, EROFS},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string path = dir.File("yh.ktq");
    accounts::UserStore store;
    ASSERT_TRUE(store.Create(path) && store.Open(path));
    ASSERT_TRUE(store.AddRecord("ann", "hash-a", "2026-01-01"));
    ASSERT_TRUE(store.WriteField(accounts::Field::Set, "settings-a"));
    ASSERT_TRUE(store.AddRecord("bob", "hash-b", "2026-01-02"));
    int reported = 0;
    store.SetWriteFailureHandler([&] { ++reported; });
    {
      FullDisk full(dir.Path(), c.allow, c.error);
      EXPECT_FALSE(store.AddRecord("cat", "hash-c", "2026-01-03")) << c.name;
      ASSERT_TRUE(store.FindByName("ann")) << c.name;
      EXPECT_FALSE(store.WriteField(accounts::Field::Set, "settings-new")) << c.name;
      EXPECT_FALSE(store.DeleteCurrent()) << c.name;
    }
    EXPECT_EQ(reported, 3) << c.name;
    // A name refused by the rules is no disk failure.
    EXPECT_FALSE(store.AddRecord("bob", "x", "d")) << c.name;
    EXPECT_EQ(reported, 3) << c.name;
    store.Close();
    accounts::UserStore reopened;
    ASSERT_TRUE(reopened.Open(path)) << c.name;  // rolls back what a failed write left
    EXPECT_EQ(IntegrityOf(path), "ok") << c.name;
    ASSERT_TRUE(reopened.FindByName("ann")) << c.name;
    EXPECT_EQ(reopened.ReadField(accounts::Field::Set), "settings-a") << c.name;
    EXPECT_TRUE(reopened.FindByName("bob")) << c.name;
    EXPECT_FALSE(reopened.FindByName("cat")) << c.name;
    // With room again the store takes writes.
    EXPECT_TRUE(reopened.AddRecord("cat", "hash-c", "2026-01-03")) << c.name;
  }
}

}  // namespace
