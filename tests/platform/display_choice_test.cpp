/*
 * Runs a table of environment settings through the choice of Qt platform, where an empty result
 * leaves the decision to the toolkit.
 */
#include "platform/display_choice.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayChoiceTest, XWhereADisplayIsAtHandAndTheUserHasNotChosen) {
  struct Case {
    const char* what;
    const char* qtPlatform;
    const char* display;
    const char* wayland;
    const char* chosen;
  };
  // Null, as getenv gives for an unset variable, and an empty string must lead to the same answer.
  // In "xcb;wayland" the order matters: Qt tries X first and falls back to Wayland.
  const Case cases[] = {
      {"a Wayland session with Xwayland", nullptr, ":0", "wayland-0", "xcb;wayland"},
      {"an X session", nullptr, ":0", nullptr, "xcb"},
      {"an empty Wayland name counts as none", nullptr, ":1", "", "xcb"},
      {"an empty choice counts as none", "", ":0", "wayland-0", "xcb;wayland"},
      {"Wayland without X: the toolkit's choice", nullptr, nullptr, "wayland-0", ""},
      {"an empty DISPLAY is no display", nullptr, "", "wayland-0", ""},
      {"no screen at all", nullptr, nullptr, nullptr, ""},
      {"the user chose Wayland", "wayland", ":0", "wayland-0", ""},
      {"the user chose offscreen", "offscreen", ":0", nullptr, ""},
      {"the user chose X", "xcb", ":0", "wayland-0", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseQtPlatform(c.qtPlatform, c.display, c.wayland), c.chosen) << c.what;
}

}  // namespace
