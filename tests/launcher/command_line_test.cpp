// The command line the launcher builds from its arguments, and the runtime's split of it.

#include "launcher/command_line.h"

#include <gtest/gtest.h>

namespace {

std::string Join(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "mosuo");
  return launcher::JoinArguments(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLineTest, JoinQuotesOnlyWhatNeedsIt) {
  EXPECT_EQ(Join({}), "");
  EXPECT_EQ(Join({"-a", "b"}), "-a b");
  EXPECT_EQ(Join({"two words", ""}), "\"two words\" \"\"");
  EXPECT_EQ(Join({"tab\there"}), "\"tab\there\"");
  // An argument with its own quotes arrives as it is: the /lib option with blanks in its path.
  EXPECT_EQ(Join({"/lib\"/my dir/tamric.tle\"", "-a"}), "/lib\"/my dir/tamric.tle\" -a");
}

TEST(CommandLineTest, SplitUndoesJoin) {
  const std::vector<std::vector<const char*>> lists = {
      {}, {"-a", "b"}, {"two words", "", "x"}, {"  lead", "trail  "}};
  for (const auto& list : lists) {
    const std::vector<std::string> expected(list.begin(), list.end());
    EXPECT_EQ(launcher::SplitCommandLine(Join(list)), expected) << Join(list);
  }
}

TEST(CommandLineTest, SplitDropsQuotesAndRunsOfBlanks) {
  using V = std::vector<std::string>;
  EXPECT_EQ(launcher::SplitCommandLine("  -a   b\t"), (V{"-a", "b"}));
  EXPECT_EQ(launcher::SplitCommandLine("a\"b c\"d \"\""), (V{"ab cd", ""}));
  EXPECT_EQ(launcher::SplitCommandLine("\"unclosed quote"), (V{"unclosed quote"}));
}

}  // namespace
