// "修改用户资料" over a real main window and the whole run of logins: a rename carries the history
// and the running test along, and a deleted account leaves nothing behind but the others' data.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <vector>

#include "accounts/user_edit_window.h"
#include "app/statistics.h"
#include "chrome/label_button.h"
#include "platform/gbk.h"
#include "records/record_file.h"
#include "records/record_file_name.h"
#include "settings/settings_text.h"
#include "tests/support/application_fixture.h"
#include "tests/support/profile_steps.h"

namespace {

namespace fs = std::filesystem;

class UserProfileTest : public ApplicationFixture {
 protected:
  // Looks up the main window at the time of the call, so a user must be logged in.
  void Edit(const std::function<void(accounts::UserEditWindow&)>& steps) {
    EditProfile(*app_->mainWindow(), steps);
  }
  static void Press(accounts::UserEditWindow& edit, const char* box, const char* text) {
    PressOk(edit, box, text);
  }

  std::string RecordPath(const char* user) const {
    return records::RecordFilePath(dir_.Slashed(), G(user));
  }
  // A missing file gives "<missing>" and an empty one "", so a test can tell a user without
  // results from one whose file is gone.
  std::string Record(const char* user) const {
    return files::ReadWhole(RecordPath(user)).value_or("<missing>");
  }
  // Walks the store with its own cursor and leaves it past the end; call FindByName before the
  // next ReadField. A name that cannot be read shows up as "?" instead of being skipped.
  std::vector<std::string> StoredNames() {
    std::vector<std::string> names;
    accounts::UserStore& store = app_->store();
    for (store.GoFirst(); !store.PastEnd(); store.GoNext())
      names.push_back(gbk::ToUtf8(store.ReadField(accounts::Field::Name).value_or("?")));
    return names;
  }
  // Reads the names offered at login, so the login window must exist; tests that depend on that
  // assert it first.
  std::vector<std::string> ListedNames() {
    std::vector<std::string> names;
    auto* box = app_->loginWindow()->findChild<QComboBox*>("userNameBox");
    for (int i = 0; i < box->count(); ++i) names.push_back(box->itemText(i).toStdString());
    return names;
  }
};

TEST_F(UserProfileTest, TheMenuItemIsForRegisteredUsersOnly) {
  // The built-in name, which logs in without a password and is not a registered account.
  LogIn("岚舟", "");
  EXPECT_FALSE(app_->mainWindow()->modifyUserItem->isEnabled());
  ChangeUser();
  Register("amber", "amberpw");
  EXPECT_TRUE(app_->mainWindow()->modifyUserItem->isEnabled());
}

TEST_F(UserProfileTest, ARenameDuringATestCarriesTheHistoryAndTheRunningTest) {
  Register("amber", "amberpw");
  MainWindow* window = app_->mainWindow();
  window->StartTest();
  window->FinishTest();
  const std::string oldLine = Record("amber");
  // One result takes 65 bytes in the record file. The size checks below rely on it: 130 bytes mean
  // two results.
  ASSERT_EQ(oldLine.size(), 65u);
  window->StartTest();
  // A copy taken before the rename, to show that the typed text is not redrawn while a test runs.
  const QImage typedBefore = window->typedTextBox->canvas().Image();

  Edit([&](accounts::UserEditWindow& edit) {
    // The old password has to be confirmed before the new name is entered.
    Press(edit, "oldPasswordBox", "amberpw");
    Press(edit, "newNameBox", "carol");
  });
  EXPECT_EQ(dialogs_.shown.back().text, " ★ 写入用户名成功!");
  EXPECT_EQ(window->session().currentUser, "carol");
  EXPECT_TRUE(window->TestRunning());
  EXPECT_EQ(window->typedTextBox->canvas().Image(), typedBefore);  // no greeting mid-test
  EXPECT_FALSE(fs::exists(RecordPath("amber")));

  // This test began under the old name and ends under the new one, so its line must land behind
  // the one carried over.
  window->FinishTest();
  const std::string carol = Record("carol");
  ASSERT_EQ(carol.size(), 130u);
  EXPECT_EQ(carol.substr(0, 65), oldLine);

  // Back under the new name with the old password: the history holds both lines.
  ChangeUser();
  LogIn("carol", "amberpw");
  ASSERT_NE(app_->mainWindow(), nullptr);
  EXPECT_EQ(app_->mainWindow()->session().currentUser, "carol");
  // Reads the file through the history loader as well, so the size check is not the sole evidence
  // that both lines survived.
  EXPECT_EQ(records::LoadHistory(app_->mainWindow()->recordFile()).size(), 2u);
}

TEST_F(UserProfileTest, ARenameWhileIdleClearsTheTypedTextAndGreetsTheNewName) {
  Register("amber", "amberpw");
  MainWindow* window = app_->mainWindow();
  window->StartTest();
  window->FinishTest();  // the summary is on the typed text
  Edit([&](accounts::UserEditWindow& edit) {
    Press(edit, "oldPasswordBox", "amberpw");
    Press(edit, "newNameBox", "新名字");
  });
  const Canvas& typed = window->typedTextBox->canvas();
  // Builds the expected picture from scratch, the caption alone on black. Comparing whole images
  // also catches any remains of the summary that the rename should have cleared.
  Canvas expected(typed.Width(), typed.Height(), MakeRgb(0, 0, 0));
  expected.SetTextColor(typed.TextColor());
  expected.DrawText(UserCaptionX(G("新名字")), 102, UserCaption(G("新名字")));
  EXPECT_EQ(typed.Image(), expected.Image());
}

TEST_F(UserProfileTest, DeletingDuringATestDropsTheResultAndKeepsTheOthersSettings) {
  Register("amber", "amberpw");
  ChangeUser();
  Register("basil", "basilpw");
  // FindByName puts the store's cursor on the record that ReadField then reads. The value is kept
  // to compare with after amber is deleted.
  const std::string basilSettings = app_->store().FindByName("basil")
                                        ? app_->store().ReadField(accounts::Field::Set).value()
                                        : "<none>";
  ChangeUser();
  LogIn("amber", "amberpw");
  MainWindow* window = app_->mainWindow();
  // Makes amber's settings differ from basil's, which have 5 minutes; otherwise settings written
  // to the wrong record would go unnoticed.
  window->minutesBox->setText("7");
  window->StartTest();
  window->FinishTest();
  // The deletion happens with one result already on file and a second test still running.
  window->StartTest();
  // Forgets earlier messages, so that the count below covers the deletion alone.
  dialogs_.shown.clear();

  Edit([&](accounts::UserEditWindow& edit) {
    // Row 1 of the list is the deletion; the password entered afterwards then confirms that
    // instead of a rename.
    edit.findChild<QListWidget*>("operationList")->setCurrentRow(1);
    // The answer is set before the button is pressed, because the question comes up while the
    // press is being handled.
    dialogs_.answers = {Answer::Ok};
    Press(edit, "oldPasswordBox", "amberpw");
  });
  // Lets pending events run, so that the change from main window to login window is finished
  // before it is checked.
  QCoreApplication::processEvents();

  ASSERT_EQ(dialogs_.shown.size(), 1u);  // no question about the running test's result
  EXPECT_EQ(dialogs_.shown[0].text, "你真的要退出江湖吗?");
  EXPECT_EQ(app_->mainWindow(), nullptr);
  ASSERT_NE(app_->loginWindow(), nullptr);
  EXPECT_EQ(app_->loginWindow()->WindowMode(), accounts::LoginWindow::Mode::ChangeUser);
  // The built-in name stays in the list although the store holds no record for it, as the next
  // check shows.
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"岚舟", "basil"}));
  EXPECT_EQ(StoredNames(), std::vector<std::string>{"basil"});
  // amber's closing settings went into her own record before it went, not into basil's.
  ASSERT_TRUE(app_->store().FindByName("basil"));
  EXPECT_EQ(app_->store().ReadField(accounts::Field::Set).value(), basilSettings);
  EXPECT_EQ(ParseSettingsText(basilSettings).minutes, "5");
  EXPECT_FALSE(fs::exists(RecordPath("amber")));
  // Empty, not "<missing>": basil has no results, but the record file itself must still be there.
  EXPECT_EQ(Record("basil"), "");
}

TEST_F(UserProfileTest, DeletingTheOnlyUserLeavesTheBuiltInNameAlone) {
  Register("amber", "amberpw");
  Edit([&](accounts::UserEditWindow& edit) {
    edit.findChild<QListWidget*>("operationList")->setCurrentRow(1);
    dialogs_.answers = {Answer::Ok};
    Press(edit, "oldPasswordBox", "amberpw");
  });
  QCoreApplication::processEvents();
  EXPECT_TRUE(StoredNames().empty());
  ASSERT_NE(app_->loginWindow(), nullptr);
  EXPECT_EQ(ListedNames(), std::vector<std::string>{"岚舟"});
  // With the only registered user gone, no record file may stay behind in the directory.
  EXPECT_TRUE(fs::is_empty(dir_.Slashed() + "jl"));
  // The session must not go on naming the deleted user; it holds the marker for a change of user
  // instead.
  EXPECT_EQ(app_->loginWindow()->CurrentSession().currentUser, accounts::ChangeUserMarker());
}

TEST_F(UserProfileTest, ACancelledDeletionLetsTheTestGoOn) {
  Register("amber", "amberpw");
  MainWindow* window = app_->mainWindow();
  window->StartTest();
  Edit([&](accounts::UserEditWindow& edit) {
    edit.findChild<QListWidget*>("operationList")->setCurrentRow(1);
    dialogs_.answers = {Answer::Cancel};
    Press(edit, "oldPasswordBox", "amberpw");
  });
  // The same window object, not a new one for the same user: cancelling must not log out and in
  // again.
  EXPECT_EQ(app_->mainWindow(), window);
  EXPECT_TRUE(window->TestRunning());
  EXPECT_EQ(StoredNames(), std::vector<std::string>{"amber"});
  EXPECT_TRUE(fs::exists(RecordPath("amber")));
}

TEST_F(UserProfileTest, ADeletionTheStoreRefusesKeepsTheUserLoggedInWithTheRecordFile) {
  Register("amber", "amberpw");
  MainWindow* window = app_->mainWindow();
  window->StartTest();
  window->FinishTest();
  const std::string record = Record("amber");
  ASSERT_EQ(record.size(), 65u);
  {
    // Holds the store's write lock during the whole attempt, pending events included, and releases
    // it at the end of this block so that the later result can be saved.
    StoreWriteLock other(dir_.File("yh.ktq"));
    // Without the lock the deletion would go through, and the checks below would fail for the
    // wrong reason.
    ASSERT_TRUE(other.Held());
    Edit([&](accounts::UserEditWindow& edit) {
      edit.findChild<QListWidget*>("operationList")->setCurrentRow(1);
      dialogs_.answers = {Answer::Ok};
      Press(edit, "oldPasswordBox", "amberpw");
    });
    QCoreApplication::processEvents();
  }
  ASSERT_EQ(app_->mainWindow(), window);
  EXPECT_EQ(window->session().currentUser, "amber");
  EXPECT_EQ(dialogs_.shown.back().text, " ☆ 删除用户失败!");
  EXPECT_EQ(dialogs_.shown.back().style, message_style::kInformation);
  EXPECT_EQ(StoredNames(), std::vector<std::string>{"amber"});
  EXPECT_EQ(Record("amber"), record);
  // The refused deletion must not leave its pending file next to the store.
  EXPECT_FALSE(fs::exists(dir_.File("yh.ktq.pending")));
  // Still the user's login: the next result goes into the same record file.
  window->StartTest();
  window->FinishTest();
  EXPECT_EQ(Record("amber").size(), 130u);
}

// Renames that go wrong part of the way: the history stays under the name the store holds, the
// user is told when the record file is in trouble, and no later result is dropped.
TEST_F(UserProfileTest, ARenameThatFailsKeepsTheHistoryAndLaterResults) {
  struct Case {
    const char* name;
    // Sets up the obstacle and returns its owner; the obstacle lasts as long as that pointer. A
    // shared_ptr<void> still destroys the real object, so cases can hold different kinds of
    // trouble.
    std::function<std::shared_ptr<void>()> trouble;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"the store refuses the new name",
       [this] {
         auto lock = std::make_shared<StoreWriteLock>(dir_.File("yh.ktq"));
         EXPECT_TRUE(lock->Held());
         return std::shared_ptr<void>(lock);
       },
       " ☆ 写入用户名失败!"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    // A new user for each case, so that every record file starts empty and the sizes 65 and 130
    // hold in each round.
    const std::string name = "u" + std::to_string(i);
    // No one is logged in on the first round; later rounds have to leave the previous user before
    // registering.
    if (app_->mainWindow() != nullptr) ChangeUser();
    Register(name.c_str(), "pw");
    MainWindow* window = app_->mainWindow();
    ASSERT_NE(window, nullptr) << c.name;
    window->StartTest();
    window->FinishTest();
    const std::string record = Record(name.c_str());
    ASSERT_EQ(record.size(), 65u) << c.name;
    dialogs_.shown.clear();
    {
      // Lives just for this block: the rename runs into the trouble, while the test finished
      // afterwards does not.
      std::shared_ptr<void> trouble = c.trouble();
      Edit([&](accounts::UserEditWindow& edit) {
        Press(edit, "oldPasswordBox", "pw");
        Press(edit, "newNameBox", "renamed");
      });
    }
    ASSERT_FALSE(dialogs_.shown.empty()) << c.name;
    EXPECT_EQ(dialogs_.shown.back().text, c.message) << c.name;
    EXPECT_EQ(window->session().currentUser, name) << c.name;
    // Byte for byte the same file under the old name; together with the next check, nothing was
    // moved or copied to the new one.
    EXPECT_EQ(Record(name.c_str()), record) << c.name;
    EXPECT_FALSE(fs::exists(RecordPath("renamed"))) << c.name;
    window->StartTest();
    window->FinishTest();
    EXPECT_EQ(Record(name.c_str()).size(), 130u) << c.name << ": a later result was dropped";
  }
}

}  // namespace
