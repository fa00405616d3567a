#include "app/app_main.h"

#include <QApplication>

#include "app/application.h"
#include "platform/app_dirs.h"
#include "platform/qt_dialogs.h"
#include "platform/sdl_sound.h"

int RunApplication(int argc, char** argv, const std::string& appDir) {
  QApplication qtApp(argc, argv);
  // Between a logout and the next login no window is open; the application decides when to end.
  QApplication::setQuitOnLastWindowClosed(false);
  SystemClock clock;
  QtDialogs dialogs;
  SdlSound sound;
  const AppDirs dirs = ResolveAppDirs(appDir, MOSUO_INSTALLED_DATA_DIR);
  Application app(dirs.readDir, clock, dialogs, sound, dirs.writeDir);
  app.Start();
  return qtApp.exec();
}
