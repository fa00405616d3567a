// mosuo-textconv run as the build runs it: a process on files in a temporary directory.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/support/temp_dir.h"

namespace {

struct RunResult {
  // Stays -1 if the tool could not be started or did not exit normally, so it matches none of the
  // expected codes 0, 1 and 2.
  int status = -1;
  std::string messages;  // what the tool wrote to stderr
};

// Convert writes the source file and passes both paths to Run, which starts the tool in a shell
// and collects its output. Tests of the command line itself call Run directly.
class TextConvTest : public testing::Test {
 protected:
  std::string Path(const std::string& name) const { return temp_.File(name); }

  // Writes source as src.txt, converts it to out.ktq with the given options.
  RunResult Convert(const std::string& source, const std::string& options = "") {
    EXPECT_TRUE(files::WriteWhole(Path("src.txt"), source));
    return Run(options + " '" + Path("src.txt") + "' '" + Path("out.ktq") + "'");
  }

  static RunResult Run(const std::string& arguments) {
    RunResult result;
    // 2>&1 sends stderr into the pipe that popen reads, so anything on stdout would end up in
    // messages as well.
    std::string command = std::string("'") + MOSUO_TEXTCONV + "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[256];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.messages.append(buffer, n);
    // The loop above reads to the end of the output first; closing the pipe earlier could stop a
    // tool that is still writing. pclose then waits for the process and returns its wait status.
    int status = pclose(pipe);
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    return result;
  }

  // Has to be declared before dir_, whose initializer uses it; members are initialized in
  // declaration order.
  TempDir temp_{"textconv"};
  std::string dir_ = temp_.Path();
};

// "中" D6 D0, "文" CE C4, "，" A3 AC, "“" A1 B0, "”" A1 B1, "——" A1 AA A1 AA, "……" A1 AD A1 AD.
TEST_F(TextConvTest, WritesGbkWithCrLfLineEnds) {
  // A missing final line break is added, existing CR LF pairs are not doubled, blank lines
  // survive, and empty input gives an empty file, not a lone line break.
  struct Case {
    const char* source;
    const char* expected;
  } cases[] = {
      {"中文，ok\nline two\n",
       "\xD6\xD0\xCE\xC4\xA3\xAC"
       "ok\r\nline two\r\n"},
      {"no final break", "no final break\r\n"},
      {"already\r\ncr lf\r\n", "already\r\ncr lf\r\n"},
      {"“中”\n\n——……\n", "\xA1\xB0\xD6\xD0\xA1\xB1\r\n\r\n\xA1\xAA\xA1\xAA\xA1\xAD\xA1\xAD\r\n"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    RunResult run = Convert(c.source);
    ASSERT_EQ(run.status, 0) << run.messages;
    // The "<missing>" marker tells an absent file from an empty one, which the last case expects.
    EXPECT_EQ(files::ReadWhole(Path("out.ktq")).value_or("<missing>"), c.expected);
  }
}

TEST_F(TextConvTest, LineLimitCountsGbkBytes) {
  // 25 hanzi take 50 bytes in GBK but 75 in UTF-8, so a limit applied to the source bytes would
  // refuse even the 52-byte lines.
  const std::string hanzi25 = "一二三四五六七八九十一二三四五六七八九十一二三四五";
  struct Case {
    std::string line;
    bool accepted;
  } cases[] = {
      {hanzi25 + "六", true},     // 52 bytes
      {hanzi25 + "ab", true},     // 52 bytes
      {hanzi25 + "六a", false},   // 53 bytes
      {hanzi25 + "六七", false},  // 54 bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // An accepted case leaves its output behind, which would make the next refused case look as if
    // it had written a file.
    std::filesystem::remove(Path("out.ktq"));
    RunResult run = Convert("短行\n" + c.line + "\n", "--max-line-bytes 52");
    EXPECT_EQ(run.status, c.accepted ? 0 : 1) << run.messages;
    EXPECT_EQ(files::Exists(Path("out.ktq")), c.accepted);
    if (!c.accepted) {
      EXPECT_NE(run.messages.find(Path("src.txt") + ":2:"), std::string::npos) << run.messages;
    }
  }
  // Without the limit the same long line is fine: the English text is read in chunks.
  EXPECT_EQ(Convert(hanzi25 + "六七八九\n").status, 0);
}

TEST_F(TextConvTest, TrailingSpacesAreRefusedOnlyUnderTheLineLimit) {
  // The second line is just 7 bytes in GBK, far below 52, so the trailing space alone causes the
  // refusal.
  RunResult limited = Convert("第一行\n第二行 \n", "--max-line-bytes 52");
  EXPECT_EQ(limited.status, 1);
  EXPECT_NE(limited.messages.find(Path("src.txt") + ":2:"), std::string::npos) << limited.messages;
  EXPECT_FALSE(files::Exists(Path("out.ktq")));

  // In running text the space before a break is what keeps the words apart once line breaks are
  // dropped, so it has to reach the output unchanged.
  RunResult free = Convert("words that go on \nacross lines \n");
  ASSERT_EQ(free.status, 0) << free.messages;
  EXPECT_EQ(files::ReadWhole(Path("out.ktq")).value_or(""),
            "words that go on \r\nacross lines \r\n");
}

TEST_F(TextConvTest, RefusesTextThatGbkCannotHoldAndNamesEveryBadLine) {
  struct Case {
    const char* source;
    const char* options;
    std::vector<int> badLines;
  } cases[] = {
      {"好\n한국어\n好\n", "", {2}},
      {"好\n好\nsmile \xF0\x9F\x98\x80\n", "--max-line-bytes 52", {3}},
      {"\xEF\xBB\xBF好\n", "", {1}},  // a byte-order mark has no GBK form either
      {"broken \xE4\xB8\n好\nbad \xFF\n", "", {1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    RunResult run = Convert(c.source, c.options);
    EXPECT_EQ(run.status, 1) << run.messages;
    EXPECT_FALSE(files::Exists(Path("out.ktq")));
    for (int line : c.badLines) {
      std::string where = Path("src.txt") + ":" + std::to_string(line) + ":";
      EXPECT_NE(run.messages.find(where), std::string::npos) << run.messages;
    }
  }
}

// Exit status 2 means the command line or a file was at fault, while text that is refused gives 1.
TEST_F(TextConvTest, ReportsWrongArgumentsAndMissingFiles) {
  const std::string out = " '" + Path("out.ktq") + "'";
  const std::string src = " '" + Path("src.txt") + "'";
  // The source is valid, so no failure below can come from its text.
  ASSERT_TRUE(files::WriteWhole(Path("src.txt"), "text\n"));
  // In the fourth case the option has no number, which leaves the source path standing in its
  // place. The next two give a number with trailing text and a limit of zero.
  std::vector<std::string> cases = {
      "",
      src,
      src + out + out,
      "--max-line-bytes" + src + out,
      "--max-line-bytes 5x" + src + out,
      "--max-line-bytes 0" + src + out,
      " '" + Path("missing.txt") + "'" + out,
      src + " '" + Path("no-such-dir/out.ktq") + "'",
  };
  for (const std::string& arguments : cases) {
    SCOPED_TRACE(arguments);
    EXPECT_EQ(Run(arguments).status, 2);
    EXPECT_FALSE(files::Exists(Path("out.ktq")));
  }
}

}  // namespace
