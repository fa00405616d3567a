// Process entry: the real services and the application directory, then the login window.

#include <QApplication>
#include <QDir>

#include "app/application.h"
#include "platform/qt_dialogs.h"
#include "platform/sdl_sound.h"

int main(int argc, char** argv) {
  QApplication qtApp(argc, argv);
  // Between a logout and the next login no window is open; the application decides when to end.
  QApplication::setQuitOnLastWindowClosed(false);
  SystemClock clock;
  QtDialogs dialogs;
  SdlSound sound;
  Application app(QDir(QCoreApplication::applicationDirPath()).absolutePath().toStdString() + "/",
                  clock, dialogs, sound);
  app.Start();
  return qtApp.exec();
}
