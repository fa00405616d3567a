#pragma once
// What the main-window tests share: texts and skins for the program directory, and a main window
// opened straight for a session, without the login window.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/main_window.h"
#include "platform/files.h"
#include "tests/support/temp_dir.h"

// The line and its CR LF, count times.
inline std::string RepeatedLines(const std::string& line, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line + "\r\n";
  return text;
}

// Every random choice takes its lowest value, so a test knows where its text begins.
inline int LowestChoice(int lo, int) {
  return lo;
}

// Initialised and shown, as the login window leaves it.
inline std::unique_ptr<MainWindow> OpenMainWindow(const accounts::Session& session,
                                                  const MainWindowServices& services) {
  auto window = std::make_unique<MainWindow>(session, services);
  window->InitMainWindow();
  window->show();
  return window;
}

// The shipped skin pictures (from the folder skinsSource), copied into the program directory;
// false when one is missing.
inline bool InstallSkins(const TempDir& dir, const std::string& skinsSource) {
  files::CreateDirectory(dir.Slashed() + "skins");
  for (const char* sub : {"hj", "mc"}) files::CreateDirectory(dir.Slashed() + "skins/" + sub);
  for (const char* file : {"hj/pic1.gif", "hj/pic21.gif", "hj/pic22.gif", "mc/pic1.jpg",
                           "mc/pic21.jpg", "mc/pic22.jpg", "mc/pic3.jpg"}) {
    const auto bytes = files::ReadWhole(skinsSource + file);
    if (!bytes) {
      ADD_FAILURE() << "missing skin picture " << file;
      return false;
    }
    dir.Write(std::string("skins/") + file, *bytes);
  }
  return true;
}
