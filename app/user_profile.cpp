// "修改用户资料" over the main window, and leaving an account that has just been deleted.

#include "accounts/profile_editor.h"
#include "accounts/user_edit_window.h"
#include "app/main_window.h"

void MainWindow::EditUser() {
  if (!store_ || accounts::IsDefaultUser(session_)) return;
  // A rename changes the login's name and record file here, in place.
  accounts::ProfileEditor editor(*store_, accounts::DataDir(session_), session_.currentUser,
                                 recordFile_);
  accounts::UserEditWindow window(
      editor, dialogs_,
      {[this] { return TestRunning(); },
       [this](bool on) { testTimer.SetInterval(on ? kTestTimerMs : 0); },
       [this] {
         typedTextBox->canvas().Erase();
         DrawUserCaption();
       }},
      this);
  if (window.exec() == accounts::UserEditWindow::kAccountDeleted) LeaveDeletedAccount();
}

// As a change of user, but the running test's result is dropped: its files are gone.
void MainWindow::LeaveDeletedAccount() {
  // The account's record is gone and the store's current record is another user's: the closing
  // settings have nowhere to go.
  accountDeleted_ = true;
  testTimer.SetInterval(0);
  music_.Stop();
  hide();
  testText_.CloseTestFile();
  close();
  emit loggedOut();
}
