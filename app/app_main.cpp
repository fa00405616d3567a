#include "app/app_main.h"

#include <dlfcn.h>

#include <QApplication>
#include <QSessionManager>

#include "app/application.h"
#include "chrome/fonts.h"
#include "platform/app_dirs.h"
#include "platform/child_music_sound.h"
#include "platform/display_choice.h"
#include "platform/end_signals.h"
#include "platform/font_rules.h"
#include "platform/qt_dialogs.h"
#include "platform/sdl_sound.h"
#include "platform/song_face.h"
#include "platform/toolkit_translations.h"

namespace {

// The music player lives beside the code that runs now: in the application directory, or in the
// private library folder of an installed program.
std::string MusicPlayerPath() {
  Dl_info info{};
  std::string path;
  if (::dladdr(reinterpret_cast<void*>(&RunApplication), &info) && info.dli_fname)
    path = info.dli_fname;
  const std::size_t slash = path.rfind('/');
  return (slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1)) +
         "mosuo-music";
}

}  // namespace

int RunApplication(int argc, char** argv, const std::string& appDir) {
  ApplyQtPlatformChoice();
  LoadFontRules();
  QApplication qtApp(argc, argv);
  // A window without a title of its own (some message boxes) shows the program's name on
  // platforms that fill in a title, never the file name of the executable.
  QApplication::setApplicationName(QStringLiteral("墨梭小子"));
  // Between a logout and the next login no window is open; the application decides when to end.
  QApplication::setQuitOnLastWindowClosed(false);
  // Docks and task bars match the window to its menu entry by this name (the Wayland app id; on
  // X11 the window's class instance is "mosuo", the desktop entry's StartupWMClass).
  QGuiApplication::setDesktopFileName(QStringLiteral("org.example.mosuo"));
  InstallToolkitTranslations(qtApp);
  const AppDirs dirs = ResolveAppDirs(appDir, MOSUO_INSTALLED_DATA_DIR);
  LoadSongStrikes(QString::fromStdString(dirs.readDir + "song-strikes.ttf"));
  RegisterSongFallback();
  KeepToolkitFontOffTheFallback();
  chrome::LoadKaiCut(QString::fromStdString(dirs.readDir + "kai-banner.ttf"));
  SystemClock clock;
  QtDialogs dialogs;
  SdlSound clicks;
  ChildMusicSound sound(clicks, MusicPlayerPath());
  Application app(dirs.readDir, clock, dialogs, sound, dirs.writeDir);
  // A logout, kill or Ctrl+C ends the program as 退出 does, keeping what the user chose.
  EndSignals endSignals([&app](int) { app.EndSession(); });
  QObject::connect(&qtApp, &QGuiApplication::commitDataRequest, &app,
                   [&app](QSessionManager&) { app.EndSession(); });
  app.Start();
  return qtApp.exec();
}
