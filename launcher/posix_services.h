#pragma once
// The launcher's system calls on this platform: dlopen for LoadLibraryA, and an error box that is
// always written to standard error and, when a display is there, shown as a dialog by a program
// of the system (zenity, else xmessage), started without a shell.

#include <string>
#include <string_view>
#include <vector>

#include "launcher/win_main.h"

namespace launcher {

// A bare file name (no '/') is looked for in the program's own directory first, then by the
// dynamic linker's search order; a path with a '/' is loaded as it is. An empty path never loads.
class DlLoader final : public Loader {
 public:
  explicit DlLoader(std::string programDirectory) : directory_(std::move(programDirectory)) {}
  Library Load(const std::string& path) override;
  void* Find(Library library, const char* symbol) override;
  void Unload(Library library) override;

 private:
  std::string directory_;
};

class DesktopMessageBoxes final : public MessageBoxes {
 public:
  void ShowError(std::string_view text, std::string_view title) override;
};

// The program's full path when an executable file of that name is in one of the directories of
// searchPath (colon-separated); empty otherwise.
std::string FindProgram(std::string_view name, std::string_view searchPath);

// The arguments (program path first) that show an error dialog with a UTF-8 title and text, using
// the first dialog program found; empty when there is none.
std::vector<std::string> DialogCommand(std::string_view utf8Title, std::string_view utf8Text,
                                       std::string_view searchPath);

// The environment for the dialog program: the given one, with a UTF-8 character type added
// (LC_ALL=C.UTF-8) when the one in force is not UTF-8, since the dialog gets UTF-8 text.
std::vector<std::string> DialogEnvironment(const std::vector<std::string>& environment);

// The absolute path of the running executable; empty when the system does not tell.
std::string ExecutablePath();
// Everything before the last '/', or "" when there is none.
std::string DirectoryOf(const std::string& path);

}  // namespace launcher
