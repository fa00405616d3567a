// The install path from the per-user configuration file that stands in for the registry.

#include "launcher/registry.h"

#include <gtest/gtest.h>

namespace {

// Checks, on literal input, the two steps that lead to the install path: one function works out
// where the configuration file lies, the other reads the path out of its text. The cases need no
// file on disk.
struct ConfigCase {
  const char* name;
  const char* text;
  // No value means the key was not found in [Install]; an empty string means it was there with
  // nothing after the equals sign. The launcher acts differently on the two, so they must stay
  // apart.
  std::optional<std::string> path;
};

TEST(RegistryTest, InstallPathFromConfigText) {
  const ConfigCase cases[] = {
      {"plain", "[Install]\nPath=/opt/vell\n", "/opt/vell"},
      {"blanks, CR LF and other keys",
       "[Other]\nPath=/no\r\n [ install ] \r\nName=x\r\n  path = /opt/my vell  \r\n",
       "/opt/my vell"},
      {"present but empty", "[Install]\nPath=\n", ""},
      {"first of two", "[Install]\nPath=/a\nPath=/b\n", "/a"},
      {"comment lines", "[Install]\n#Path=/a\n;Path=/b\nPath=/c", "/c"},
      {"value with an equals sign", "[Install]\nPath=/opt/a=b\n", "/opt/a=b"},
      {"key in another section", "[Install]\n[Other]\nPath=/a\n", std::nullopt},
      {"key before any section", "Path=/a\n[Install]\n", std::nullopt},
      {"no key", "[Install]\nPathx=/a\nPat=/b\n", std::nullopt},
      {"unclosed section header", "[Install\nPath=/a\n", std::nullopt},
      {"empty file", "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(launcher::InstallPathFromConfig(c.text), c.path);
  }
}

TEST(RegistryTest, ConfigFilePathFollowsTheBaseDirectoryRules) {
  // A null, empty or relative first argument gives way to ".config" under the second. If that is
  // not absolute either, the result is the empty string.
  EXPECT_EQ(launcher::ConfigFilePath("/cfg", "/home/u"), "/cfg/Corvane/Vell.conf");
  EXPECT_EQ(launcher::ConfigFilePath(nullptr, "/home/u"), "/home/u/.config/Corvane/Vell.conf");
  EXPECT_EQ(launcher::ConfigFilePath("", "/home/u"), "/home/u/.config/Corvane/Vell.conf");
  EXPECT_EQ(launcher::ConfigFilePath("relative", "/home/u"), "/home/u/.config/Corvane/Vell.conf");
  EXPECT_EQ(launcher::ConfigFilePath(nullptr, nullptr), "");
  EXPECT_EQ(launcher::ConfigFilePath("relative", "also-relative"), "");
}

}  // namespace
