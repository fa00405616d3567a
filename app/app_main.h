#pragma once
// The application's start-up: the toolkit, the real services and the login window, then the
// event loop until the program ends. Called by the runtime library's entry.

#include <string>

// appDir: the program's directory (UTF-8, ending in "/"). argc and argv go to the toolkit and
// must stay valid until the call returns. Returns the event loop's result.
int RunApplication(int argc, char** argv, const std::string& appDir);
