// A rename in "修改用户资料" on a disk that fails part of the way (write_fail_shim.c, preloaded):
// the files cannot be moved back after the store refused the new name, or the record file cannot
// be opened again. The profile window says " ☆ 记录文件出错!", no later result of the login is
// lost, and the next start puts the history back under the name the store holds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "records/detail_file.h"
#include "records/detail_store.h"
#include "records/record_file.h"
#include "records/record_file_name.h"
#include "tests/support/application_fixture.h"
#include "tests/support/profile_steps.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLine = 65;  // one record line with its line break

// Sets a variable of the shim for as long as it lives.
class DiskTrouble {
 public:
  DiskTrouble(const char* variable, const std::string& path) : variable_(variable) {
    if (!path.empty()) ::setenv(variable, path.c_str(), 1);
  }
  ~DiskTrouble() { ::unsetenv(variable_); }
  DiskTrouble(const DiskTrouble&) = delete;
  DiskTrouble& operator=(const DiskTrouble&) = delete;

 private:
  const char* variable_;
};

class AccountFilesFailureTest : public ApplicationFixture {
 protected:
  std::string RecordPath(const std::string& user) const {
    return records::RecordFilePath(dir_.Slashed(), user);
  }
  std::string DetailPath(const std::string& user) const {
    return records::DetailFilePath(dir_.Slashed(), user);
  }
  std::string Record(const std::string& user) const {
    return files::ReadWhole(RecordPath(user)).value_or("<missing>");
  }
  // A test started and stopped a minute after the last one, so that each record line is its own.
  void FinishATest() {
    DateTime now = clock_.Now();
    ++now.minute;
    clock_.SetNow(now);
    app_->mainWindow()->StartTest();
    app_->mainWindow()->FinishTest();
  }
  // The program ends and starts again on the same directories.
  void StartAgain() {
    app_.reset();
    app_ = std::make_unique<Application>(dir_.Slashed(), clock_, dialogs_, sound_);
    app_->Start();
  }
};

TEST_F(AccountFilesFailureTest, TheShimFailsRenamesAndOpens) {
  ASSERT_TRUE(files::WriteWhole(dir_.File("a"), "a"));
  {
    DiskTrouble renames("MOSUO_FAIL_RENAMES_FROM", dir_.File("a"));
    DiskTrouble opens("MOSUO_FAIL_OPENS_UNDER", dir_.File("a"));
    EXPECT_FALSE(files::RenameNoReplace(dir_.File("a"), dir_.File("b")))
        << "run with LD_PRELOAD=write_fail_shim.so";
    EXPECT_EQ(files::Open(dir_.File("a"), files::OpenMode::ReadWrite), 0);
  }
  EXPECT_TRUE(files::RenameNoReplace(dir_.File("a"), dir_.File("b")));
}

TEST_F(AccountFilesFailureTest, ARenameWhoseFilesGoWrongIsSaidKeepsLaterResultsAndIsRepaired) {
  enum Trouble { kNone, kOldName, kNewName };  // whose record file
  struct Case {
    const char* what;
    bool storeRefuses;    // another program holds the store's write lock
    Trouble renamesFail;  // moves out of that record file fail
    Trouble opensFail;    // that record file cannot be opened
    const char* message;
  } cases[] = {
      {"the store refuses the name and the files cannot come back", true, kNewName, kNone,
       " ☆ 写入用户名失败!\r\n ☆ 记录文件出错!"},
      {"the store refuses the name and the record file cannot be opened again", true, kNone,
       kOldName, " ☆ 写入用户名失败!\r\n ☆ 记录文件出错!"},
      {"the store takes the name and the record file cannot be opened again", false, kNone,
       kNewName, " ★ 写入用户名成功!\r\n ☆ 记录文件出错!"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string user = "u" + std::to_string(n), wanted = "n" + std::to_string(n++);
    const std::string nameAfter = c.storeRefuses ? user : wanted;
    const std::string other = c.storeRefuses ? wanted : user;
    auto pathOf = [&](Trouble t) {
      return t == kNone ? "" : RecordPath(t == kOldName ? user : wanted);
    };
    if (app_->mainWindow() != nullptr) ChangeUser();
    Register(user.c_str(), "pw");
    MainWindow* window = app_->mainWindow();
    ASSERT_NE(window, nullptr);
    FinishATest();
    ASSERT_EQ(Record(user).size(), kLine);
    ASSERT_TRUE(fs::exists(DetailPath(user)));
    dialogs_.shown.clear();
    {
      std::unique_ptr<StoreWriteLock> lock;
      if (c.storeRefuses) {
        lock = std::make_unique<StoreWriteLock>(dir_.File("yh.ktq"));
        ASSERT_TRUE(lock->Held());
      }
      DiskTrouble renames("MOSUO_FAIL_RENAMES_FROM", pathOf(c.renamesFail));
      DiskTrouble opens("MOSUO_FAIL_OPENS_UNDER", pathOf(c.opensFail));
      EditProfile(*window, [&](accounts::UserEditWindow& edit) {
        PressOk(edit, "oldPasswordBox", "pw");
        PressOk(edit, "newNameBox", wanted.c_str());
      });
    }
    ASSERT_FALSE(dialogs_.shown.empty());
    EXPECT_EQ(dialogs_.shown.back().text, c.message);
    EXPECT_EQ(window->session().currentUser, nameAfter);

    // The rest of the login: every result is kept, and the history window's file shows them all.
    FinishATest();
    FinishATest();
    EXPECT_EQ(records::LoadHistory(window->recordFile()).size(), 3u) << "a later result was lost";

    StartAgain();
    EXPECT_FALSE(fs::exists(dir_.File("yh.ktq.pending")));
    EXPECT_EQ(Record(nameAfter).size(), 3 * kLine);
    EXPECT_FALSE(fs::exists(RecordPath(other)));
    EXPECT_FALSE(fs::exists(DetailPath(other)));
    files::Handle record = records::ReopenRecordFile(dir_.Slashed(), nameAfter);
    EXPECT_EQ(records::LoadTestDetails(DetailPath(nameAfter), records::LoadHistory(record)).size(),
              3u);
    files::Close(record);
    LogIn(nameAfter.c_str(), "pw");
    ASSERT_NE(app_->mainWindow(), nullptr);
    EXPECT_EQ(records::LoadHistory(app_->mainWindow()->recordFile()).size(), 3u);
  }
}

// A second rename in the same login first puts back the files of the one that could not be
// undone: its intent must not be written over, or the history would be left under neither name.
TEST_F(AccountFilesFailureTest, ASecondRenameInTheSameLoginPutsTheFilesBackFirst) {
  Register("u0", "pw");
  MainWindow* window = app_->mainWindow();
  FinishATest();
  {
    StoreWriteLock lock(dir_.File("yh.ktq"));
    ASSERT_TRUE(lock.Held());
    DiskTrouble renames("MOSUO_FAIL_RENAMES_FROM", RecordPath("n0"));
    EditProfile(*window, [&](accounts::UserEditWindow& edit) {
      PressOk(edit, "oldPasswordBox", "pw");
      PressOk(edit, "newNameBox", "n0");
    });
  }
  FinishATest();
  dialogs_.shown.clear();
  EditProfile(*window, [&](accounts::UserEditWindow& edit) {
    PressOk(edit, "oldPasswordBox", "pw");
    PressOk(edit, "newNameBox", "n1");
  });
  ASSERT_FALSE(dialogs_.shown.empty());
  EXPECT_EQ(dialogs_.shown.back().text, " ★ 写入用户名成功!");
  EXPECT_EQ(window->session().currentUser, "n1");
  FinishATest();
  EXPECT_EQ(Record("n1").size(), 3 * kLine);
  for (const char* gone : {"u0", "n0"}) {
    EXPECT_FALSE(fs::exists(RecordPath(gone))) << gone;
    EXPECT_FALSE(fs::exists(DetailPath(gone))) << gone;
  }
  EXPECT_FALSE(fs::exists(dir_.File("yh.ktq.pending")));
}

// A record file that stays out of reach for the rest of the login: each result that cannot be
// kept is said (once), never dropped in silence, and the first one after the trouble is kept.
TEST_F(AccountFilesFailureTest, ARecordFileThatStaysOutOfReachIsSaid) {
  Register("u0", "pw");
  MainWindow* window = app_->mainWindow();
  FinishATest();
  dialogs_.shown.clear();
  {
    DiskTrouble opens("MOSUO_FAIL_OPENS_UNDER", RecordPath("renamed"));
    EditProfile(*window, [&](accounts::UserEditWindow& edit) {
      PressOk(edit, "oldPasswordBox", "pw");
      PressOk(edit, "newNameBox", "renamed");
    });
    ASSERT_FALSE(dialogs_.shown.empty());
    EXPECT_EQ(dialogs_.shown.back().text, " ★ 写入用户名成功!\r\n ☆ 记录文件出错!");
    dialogs_.shown.clear();
    FinishATest();
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_EQ(dialogs_.shown[0].text,
              "测试记录无法写入记录文件：\n" + RecordPath("renamed") +
                  "\n磁盘可能已满，或文件夹不允许写入。原有的记录没有改动。");
  }
  FinishATest();
  EXPECT_EQ(Record("renamed").size(), 2 * kLine);
}

}  // namespace
