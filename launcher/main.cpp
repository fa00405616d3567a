// Process entry of the shipped program: the launcher. It carries the program image in its
// resource block and hands over to the core runtime library, which runs the application.

#include <string>

#include "launcher/command_line.h"
#include "launcher/posix_services.h"
#include "launcher/registry.h"
#include "launcher/win_main.h"

int main(int argc, char** argv) {
  const std::string module = launcher::ExecutablePath();
  launcher::DlLoader loader(launcher::DirectoryOf(module));
  launcher::ConfigFileRegistry registry;
  launcher::DesktopMessageBoxes messages;
  launcher::Services services{loader, registry, messages};
  const std::string commandLine = launcher::JoinArguments(argc, argv);
  // No caller here sets a show value in start-up information: the default one goes on.
  return launcher::WinMain(services, module.empty() ? nullptr : module.c_str(), commandLine.c_str(),
                           MOSUO_SW_SHOWDEFAULT);
}
