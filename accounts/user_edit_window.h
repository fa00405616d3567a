#pragma once
// "修改用户资料": the logged-in user confirms the current password, then changes the name and/or
// the password, or ends the account. Modal over the main window, whose test may go on meanwhile.
// The account itself is removed by the caller once exec() returns kAccountDeleted, after the main
// window has closed and stored its settings.

#include <QDialog>
#include <functional>

#include "accounts/profile_editor.h"
#include "platform/dialogs.h"

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class LabelButton;

namespace accounts {

class UserEditWindow : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kAccountDeleted = 2;  // exec()'s answer after a confirmed "注销用户"

  // What the window needs of the main window it was opened over.
  struct MainWindowHooks {
    std::function<bool()> testRunning;
    std::function<void(bool)> setTestTimer;  // held while a question is open, then started again
    std::function<void()> showGreeting;      // clears the typed text and greets the current user
  };

  UserEditWindow(ProfileEditor& editor, Dialogs& dialogs, MainWindowHooks hooks,
                 QWidget* parent = nullptr);

  // The press of okButton in either stage.
  void ApplyUserEdit();
  bool InSecondStage() const;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void BuildSecondStage();
  void BuildVerifyPanel();
  void BuildButtons();
  void VerifyAndGoOn();
  void ConfirmDeletion();
  void EnterSecondStage();
  void ApplyChanges();
  void HighlightButton(LabelButton* button);

  ProfileEditor& editor_;
  Dialogs& dialogs_;
  MainWindowHooks hooks_;

  QLabel* newNameCaption_ = nullptr;
  QLineEdit* newNameBox_ = nullptr;
  QLineEdit* newPasswordBox_ = nullptr;
  LabelButton* okButton_ = nullptr;
  LabelButton* closeButton_ = nullptr;
  QFrame* verifyPanel_ = nullptr;
  QLineEdit* oldPasswordBox_ = nullptr;
  QListWidget* operationList_ = nullptr;
};

}  // namespace accounts
