#pragma once
// Which of the toolkit's window-system plugins the program runs on. Docking a window beside
// another, reading where a window landed and cutting a window to a shape all work through X11
// (and Xwayland); a native Wayland client can do none of them. So where an X display is at hand
// and the user has not chosen, the program asks for X11, keeping Wayland as the fallback for a
// display that does not answer. The user's own QT_QPA_PLATFORM always wins.

#include <string>

// The value for QT_QPA_PLATFORM from the environment's values (null or empty: unset); empty when
// the toolkit's own choice is to stand.
std::string ChooseQtPlatform(const char* qtPlatform, const char* display,
                             const char* waylandDisplay);

// Sets QT_QPA_PLATFORM for this process as ChooseQtPlatform says; call before the toolkit starts.
void ApplyQtPlatformChoice();
