// How the launcher's error dialog is called: which program, which arguments, which locale.

#include <gtest/gtest.h>

#include <filesystem>

#include "launcher/posix_services.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Zenity is preferred to xmessage when both are installed, and the command starts with the full
// path of the program found.
TEST(DialogTest, ZenityFirstThenXmessageThenNone) {
  TempDir tmp;
  const fs::path first = tmp / "first", second = tmp / "second";
  auto install = [](const fs::path& path) {
    test_support::WriteFile(path, "#!/bin/sh\n");
    fs::permissions(path, fs::perms::owner_all);
  };
  const std::string searchPath = first.string() + ":" + second.string();
  // With neither program on the search path the command is empty, so a caller must check before
  // using its first item.
  EXPECT_TRUE(launcher::DialogCommand("T", "text", searchPath).empty());
  install(second / "xmessage");
  EXPECT_EQ(launcher::DialogCommand("T", "text", searchPath),
            (Strings{(second / "xmessage").string(), "-center", "-title", "T", "-buttons", "OK:0",
                     "-default", "OK", "-xrm", "*international: true", "text"}));
  // The text starts with a dash on purpose: joined as "--text=-text" it can't be taken for an
  // option of its own.
  install(second / "zenity");
  EXPECT_EQ(launcher::DialogCommand("T", "-text", searchPath),
            (Strings{(second / "zenity").string(), "--error", "--no-markup", "--title=T",
                     "--text=-text"}));
  // A file that is not executable is no program.
  test_support::WriteFile(first / "zenity", "not a program");
  // The "first" directory comes earlier in the path, but its zenity lacks the execute permission,
  // so the search goes on to "second".
  EXPECT_EQ(launcher::DialogCommand("T", "x", searchPath)[0], (second / "zenity").string());
}

TEST(DialogTest, TheDialogGetsAUtf8CharacterType) {
  struct Case {
    Strings given;
    Strings expected;
  };
  // LC_ALL outranks LC_CTYPE, which outranks LANG. So LC_CTYPE=en_US.utf8 is enough despite
  // LANG=C, while LC_ALL=POSIX spoils a UTF-8 LANG: the old LC_ALL entry is dropped and the new
  // one goes last.
  const Case cases[] = {
      {{"LANG=zh_CN.UTF-8", "HOME=/h"}, {"LANG=zh_CN.UTF-8", "HOME=/h"}},
      {{"LC_CTYPE=en_US.utf8", "LANG=C"}, {"LC_CTYPE=en_US.utf8", "LANG=C"}},
      {{"LANG=C"}, {"LANG=C", "LC_ALL=C.UTF-8"}},
      {{}, {"LC_ALL=C.UTF-8"}},
      {{"LC_ALL=POSIX", "LANG=en_US.UTF-8"}, {"LANG=en_US.UTF-8", "LC_ALL=C.UTF-8"}},
      {{"LC_ALL=", "LANG=zh_CN.GB18030"}, {"LANG=zh_CN.GB18030", "LC_ALL=C.UTF-8"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(launcher::DialogEnvironment(c.given), c.expected) << testing::PrintToString(c.given);
  }
}

}  // namespace
