#pragma once
// The start-up window: a short splash, then login, registration of a new name on the spot, or entry
// as the built-in default user. Opened again on a change of user, and from the main window as the
// about box. Owners that create it with new should set Qt::WA_DeleteOnClose.

#include <QPixmap>
#include <QWidget>
#include <functional>

#include "accounts/session.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/timer.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class LabelButton;

namespace accounts {

class UserStore;
class TitleStrip;

class LoginWindow : public QWidget {
  Q_OBJECT
 public:
  enum class Mode { FirstStart, ChangeUser, About };
  using OpenMainWindow = std::function<void(const Session&)>;

  static constexpr int kFirstStartSplashMs = 1521;
  static constexpr int kChangeUserSplashMs = 528;
  static constexpr int kTitleTickMs = 10;

  // session: the login state as it stands (currentUser is ChangeUserMarker() on a change of user;
  // appDir, when empty at first start, becomes the program's directory). mainWindowOpen: the main
  // window exists, so this is the about box. openMainWindow runs after a successful login.
  LoginWindow(UserStore& store, Dialogs& dialogs, Clock& clock, Session session,
              bool mainWindowOpen, OpenMainWindow openMainWindow, QWidget* parent = nullptr);
  ~LoginWindow() override;

  // The banner picture; until one is given the logo is drawn as text.
  void SetLogo(const QPixmap& logo);

  Mode WindowMode() const { return mode_; }
  const Session& CurrentSession() const { return session_; }

  // Event handlers, public so the timers' work can be driven step by step.
  void SplashTimerTick();
  void TitleTimerTick();
  void LogIn();
  void ShowRegistrationHelp();

  int TitleGrey() const { return titleGrey_; }
  int TitleGreyStep() const { return titleGreyStep_; }
  int SplashInterval() const { return splashTimer_.Interval(); }
  int TitleInterval() const { return titleTimer_.Interval(); }
  // The window attribute that is on while the splash runs: staying above other windows.
  bool SplashAttributeOn() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildControls();
  void BuildCredits();
  void WireButtons();
  void InitLoginWindow(bool mainWindowOpen);
  void OpenStore();
  void FillUserList();
  void EndSplashAttribute();
  void ClickCreditsPanel();
  void HoverButton(LabelButton* button);
  void NormalizeButtons();
  bool BackgroundEvent(QEvent* event);
  bool CheckPassword(const std::string& password);
  bool Register(const std::string& password);
  void Enter();
  void ReturnToWindow();

  UserStore& store_;
  Dialogs& dialogs_;
  Clock& clock_;
  Session session_;
  OpenMainWindow openMainWindow_;
  Mode mode_ = Mode::FirstStart;

  int titleGrey_ = 0;
  int titleGreyStep_ = 0;
  Timer splashTimer_;
  Timer titleTimer_;
  QPoint dragOffset_;
  bool dragging_ = false;

  QLabel* loginBackground_ = nullptr;
  QLabel* logoPicture_ = nullptr;
  TitleStrip* titleStrip_ = nullptr;
  QFrame* creditsPanel_ = nullptr;
  QComboBox* userNameBox_ = nullptr;
  QLineEdit* passwordBox_ = nullptr;
  LabelButton* loginButton_ = nullptr;
  LabelButton* cancelButton_ = nullptr;
  LabelButton* registerButton_ = nullptr;
};

}  // namespace accounts
