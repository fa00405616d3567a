#pragma once
// The one registry value the launcher reads, "Software\Corvane\Vell\Install" / "Path" under the
// current user, kept on this platform in a per-user configuration file:
//
//   $XDG_CONFIG_HOME/Corvane/Vell.conf   (~/.config when XDG_CONFIG_HOME is unset or relative)
//   [Install]
//   Path=/opt/vell
//
// Section and key names match without regard to ASCII case, as registry names do. Blanks around
// names and values are ignored; lines starting with ';' or '#' are comments; the first Path in an
// [Install] section counts. The file is only ever read.

#include <optional>
#include <string>
#include <string_view>

#include "launcher/win_main.h"

namespace launcher {

// The value of Path in section [Install] of a configuration text; nothing when there is none.
std::optional<std::string> InstallPathFromConfig(std::string_view configText);

// The configuration file's path from the two environment values (either may be null); empty
// when neither gives an absolute directory.
std::string ConfigFilePath(const char* xdgConfigHome, const char* home);

// Reads the file named by ConfigFilePath of the process environment.
class ConfigFileRegistry final : public Registry {
 public:
  std::optional<std::string> InstallPath() override;
};

}  // namespace launcher
