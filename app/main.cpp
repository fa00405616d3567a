// Start-up: the application directory, the real services, and the main window for the default
// user.

#include <QApplication>
#include <QDir>

#include "app/main_window.h"
#include "platform/qt_dialogs.h"
#include "platform/sdl_sound.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  SystemClock clock;
  QtDialogs dialogs;
  SdlSound sound;
  accounts::Session session{QDir(QCoreApplication::applicationDirPath()).absolutePath().toStdString() + "/",
                            accounts::DefaultUserName(), accounts::NoRegistration()};
  auto* window = new MainWindow(session, {clock, dialogs, sound, nullptr});
  window->setAttribute(Qt::WA_DeleteOnClose);
  dialogs.SetParent(window);
  window->InitMainWindow();
  window->show();
  return app.exec();
}
