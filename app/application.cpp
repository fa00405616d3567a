#include "app/application.h"

#include <QApplication>
#include <QPixmap>
#include <QThread>
#include <QTimer>

#include "accounts/login_window.h"
#include "app/builtin_resources.h"
#include "app/main_window.h"
#include "platform/picture_at_ratio.h"
#include "records/record_file_name.h"

Application::Application(std::string appDir, Clock& clock, Dialogs& dialogs, Sound& sound,
                         std::string dataDir)
    : appDir_(std::move(appDir)),
      dataDir_(std::move(dataDir)),
      clock_(clock),
      dialogs_(dialogs),
      sound_(sound),
      storageNotice_(dialogs) {
  store_.SetWriteFailureHandler([this] {
    storageNotice_.StoreWriteFailed(accounts::DataDir({appDir_, "", "", dataDir_}) + "yh.ktq");
  });
}

Application::~Application() {
  delete login_;
  delete main_;
}

void Application::Start() {
  OpenLogin({appDir_, "", "", dataDir_}, nullptr);
}

void Application::OpenLogin(const accounts::Session& session, QWidget* owner) {
  auto* login = new accounts::LoginWindow(
      store_, dialogs_, clock_, session, main_ != nullptr,
      [this](const accounts::Session& s) { OpenMain(s); }, owner);
  login->setAttribute(Qt::WA_DeleteOnClose);
  // The banner picture travels in the program image; its 2x drawing in the program.
  if (const QPixmap logo = PixmapAtRatio(QByteArray::fromStdString(builtin::Picture("logo")),
                                         builtin::TwicePicture("logo"), login->devicePixelRatioF());
      !logo.isNull())
    login->SetLogo(logo);
  if (owner) login->setWindowFlag(Qt::Window);
  login_ = login;
  // However the login window goes (a login, 取消, or the window manager's close), the program
  // ends when nothing else is open.
  connect(login, &QObject::destroyed, this,
          [this] { QTimer::singleShot(0, this, &Application::EndIfNothingOpen); });
  login->show();
}

void Application::OpenMain(const accounts::Session& session) {
  auto* window = new MainWindow(session, {clock_, dialogs_, sound_, nullptr, &store_});
  window->setAttribute(Qt::WA_DeleteOnClose);
  main_ = window;
  connect(window, &MainWindow::loggedOut, this, [this, window] {
    accounts::Session leaving = window->session();
    leaving.currentUser = accounts::ChangeUserMarker();
    main_ = nullptr;
    OpenLogin(leaving, nullptr);
  });
  connect(window, &MainWindow::recordAppendFailed, this, [this, window] {
    const accounts::Session& s = window->session();
    storageNotice_.RecordWriteFailed(records::RecordFilePath(accounts::DataDir(s), s.currentUser));
  });
  connect(window, &MainWindow::aboutRequested, this, [this, window] {
    // One about box: asked for again, the open one comes forward.
    if (login_ && login_->isVisible() &&
        login_->WindowMode() == accounts::LoginWindow::Mode::About) {
      login_->raise();
      login_->activateWindow();
      return;
    }
    OpenLogin(window->session(), window);
  });
  connect(window, &MainWindow::closed, this, [this] {
    // The exit command ends the program; a change of user has opened the login by then.
    QTimer::singleShot(0, this, &Application::EndIfNothingOpen);
  });
  window->InitMainWindow();
  window->show();
}

namespace {

// The event loop the program runs in while no question or menu is open.
constexpr int kOuterLoopLevel = 1;
// How long the end waits for open questions and menus to return, in steps of kEndStepMs.
constexpr int kEndStepMs = 10;
constexpr int kMaxEndWaits = 200;

// Closes the open menus and modal windows, innermost first: each answers as Cancel or Esc does.
void CloseQuestions() {
  for (int i = 0; i < 20; ++i) {
    QWidget* open = QApplication::activePopupWidget();
    if (!open) open = QApplication::activeModalWidget();
    if (!open) return;
    open->close();
    if (open->isVisible()) return;  // it refuses; the end goes on without it after a while
  }
}

}  // namespace

void Application::EndSession() {
  if (ending_) return;
  ending_ = true;
  if (main_) main_->BeginSessionEnd();
  FinishSessionEnd();
}

// Runs once the questions have returned to the code that asked them, so that no caller resumes
// on a window that has gone.
void Application::FinishSessionEnd() {
  CloseQuestions();
  if (QThread::currentThread()->loopLevel() > kOuterLoopLevel && endWaits_++ < kMaxEndWaits) {
    QTimer::singleShot(kEndStepMs, this, &Application::FinishSessionEnd);
    return;
  }
  if (main_) main_->EndSession();
  if (login_) login_->close();
  QCoreApplication::quit();
}

void Application::EndIfNothingOpen() {
  bool mainOpen = main_ && main_->isVisible();
  bool loginOpen = login_ && login_->isVisible();
  if (!mainOpen && !loginOpen) QCoreApplication::quit();
}
