#pragma once
// The run of the program: the login window first, then one main window per login, back to the
// login on a change of user, and the end when the last of them closes.

#include <QObject>
#include <QPointer>
#include <string>

#include "accounts/session.h"
#include "accounts/storage_notice.h"
#include "accounts/user_store.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/sound.h"

#include "accounts/login_window.h"
#include "app/main_window.h"

class Application : public QObject {
  Q_OBJECT
 public:
  // appDir: where the shipped files are read (UTF-8, ending in "/"); dataDir: where the user
  // store and the record files are written (empty: appDir).
  Application(std::string appDir, Clock& clock, Dialogs& dialogs, Sound& sound,
              std::string dataDir = {});
  ~Application() override;

  void Start();
  // The session ends (SIGTERM, SIGHUP, SIGINT, a logout through the session manager): the program
  // closes as by 退出 but asks nothing, since nobody is there to answer. The open questions get
  // their safe answer (Cancel), a test in progress is recorded as if 停止 had been pressed, the
  // settings are stored, and the program ends.
  void EndSession();
  bool SessionEnding() const { return ending_; }

  MainWindow* mainWindow() const { return main_; }
  accounts::LoginWindow* loginWindow() const { return login_; }
  accounts::UserStore& store() { return store_; }

 private:
  void OpenLogin(const accounts::Session& session, QWidget* owner);
  void OpenMain(const accounts::Session& session);
  void EndIfNothingOpen();
  void FinishSessionEnd();

  std::string appDir_;
  std::string dataDir_;
  Clock& clock_;
  Dialogs& dialogs_;
  Sound& sound_;
  accounts::UserStore store_;
  accounts::StorageNotice storageNotice_;
  QPointer<MainWindow> main_;
  QPointer<accounts::LoginWindow> login_;
  bool ending_ = false;
  int endWaits_ = 0;
};
