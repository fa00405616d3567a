#pragma once
// Acting on the modal settings window while the command that opened it waits in exec().

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>

#include "settings/settings_window.h"

// Once the settings window is open, runs act on it; a window still open afterwards is cancelled.
inline void WhenSettingsOpen(std::function<void(SettingsWindow&)> act) {
  QTimer::singleShot(0, [act = std::move(act)] {
    auto* window = qobject_cast<SettingsWindow*>(QApplication::activeModalWidget());
    if (!window) {
      std::string open;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) open += w->metaObject()->className() + std::string(" ");
      ADD_FAILURE() << "the settings window did not open; open: " << open;
      return;
    }
    act(*window);
    if (window->isVisible()) window->reject();
  });
}
