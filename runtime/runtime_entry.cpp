// The exports of the core runtime library "tamric.tlr": GetLibSock and the entry it hands out.
// Everything else in the library is hidden.

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/app_main.h"
#include "launcher/runtime_abi.h"
#include "platform/display_choice.h"
#include "platform/qt_dialogs.h"
#include "runtime/hand_over.h"

namespace {

bool HasScreen() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

// Message boxes before the application has started: always on standard error, and in a box of a
// toolkit instance made just for it when there is a screen to show it on (without one the toolkit
// would end the process).
class StartupDialogs final : public Dialogs {
 public:
  Answer Message(const std::string& text, int style, const std::string& title) override {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    std::fflush(stderr);
    if (!QCoreApplication::instance() && !HasScreen()) return Answer::Ok;
    static int argc = 1;
    static char name[] = "tamric";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<QApplication> own;
    if (!QCoreApplication::instance()) {
      ApplyQtPlatformChoice();
      own = std::make_unique<QApplication>(argc, argv);
    }
    return QtDialogs().Message(text, style, title);
  }
  std::optional<std::string> OpenFile(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  void Beep() override {}
};

std::int32_t Entry(std::int32_t imageId, std::int32_t, std::int32_t, MosuoModule module,
                   const char* commandLine, std::int32_t showCommand) {
  StartupDialogs dialogs;
  return runtime::HandOver({imageId, module, commandLine, showCommand}, dialogs, RunApplication);
}

}  // namespace

extern "C" MosuoRuntimeEntry GetLibSock(int32_t request) {
  return request == MOSUO_LOAD_REQUEST ? &Entry : nullptr;
}
