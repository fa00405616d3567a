#include "platform/display_choice.h"

#include <cstdlib>

namespace {

bool Set(const char* value) {
  return value && *value;
}

}  // namespace

std::string ChooseQtPlatform(const char* qtPlatform, const char* display,
                             const char* waylandDisplay) {
  if (Set(qtPlatform) || !Set(display)) return {};
  // The list is tried in order: a stale DISPLAY in a Wayland session still gets a window.
  return Set(waylandDisplay) ? "xcb;wayland" : "xcb";
}

void ApplyQtPlatformChoice() {
  const std::string chosen = ChooseQtPlatform(
      std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
  if (!chosen.empty()) setenv("QT_QPA_PLATFORM", chosen.c_str(), 1);
}
