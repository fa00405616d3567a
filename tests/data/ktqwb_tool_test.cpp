// Runs the real converter program on small dictionaries in a temporary directory.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "tests/data/tiny_dict.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own directory, where Convert writes the source, runs the converter through
// the shell and leaves its messages for Stderr to read.
class KtqwbTool : public testing::Test {
 protected:
  void SetUp() override {
    // Test name and process id keep parallel runs apart; the removal below clears what an earlier
    // run with the same id may have left.
    dir_ = fs::temp_directory_path() /
           ("ktqwb-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
            "-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const char* name) const { return (dir_ / name).string(); }

  // Exit status of the converter on the dictionary text; its messages go to Path("stderr").
  int Convert(const std::string& dict, const std::string& output) {
    // EXPECT, not ASSERT, because ASSERT macros can be used only in functions that return void.
    EXPECT_TRUE(files::WriteWhole(Path("in.dict.yaml"), dict));
    const std::string command = std::string("'") + MOSUO_KTQWB_TOOL + "' '" + Path("in.dict.yaml") +
                                "' '" + output + "' >/dev/null 2>'" + Path("stderr") + "'";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code. A converter that did not exit normally
    // gives -1, which cannot pass for success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Stderr() const { return files::ReadWhole(Path("stderr")).value_or(""); }

  fs::path dir_;
};

TEST_F(KtqwbTool, WritesTheExactTable) {
  ASSERT_EQ(Convert(wubi_test::kTinyDict, Path("ktq.wb")), 0) << Stderr();
  // ReadWhole returns an optional, so a missing file compares unequal here instead of passing as
  // an empty table.
  EXPECT_EQ(files::ReadWhole(Path("ktq.wb")), wubi_test::TinyTable());
}

// The first two texts fail while the header is read. The third has a valid header but no row to
// keep: ⒈ has a symbol code under z, and abc has no code.
TEST_F(KtqwbTool, RejectsABrokenDictionaryAndKeepsThePreviousTable) {
  const struct {
    const char* dict;
    const char* messagePart;
  } cases[] = {
      {"工\ta\t1\n", "\"...\""},                        // no header end
      {"---\ncolumns: [text]\n...\n工\n", "\"code\""},  // no code column
      {"---\n...\n⒈\tzzd\t1\nabc\n", "no usable entries"},
  };
  for (const auto& c : cases) {
    // Written afresh for each case, so the check for "old" below shows that this very run left the
    // table alone.
    ASSERT_TRUE(files::WriteWhole(Path("ktq.wb"), "old"));
    EXPECT_NE(Convert(c.dict, Path("ktq.wb")), 0) << c.dict;
    EXPECT_NE(Stderr().find(c.messagePart), std::string::npos) << Stderr();
    EXPECT_EQ(files::ReadWhole(Path("ktq.wb")), "old");
  }
}

TEST_F(KtqwbTool, FailsOnAMissingSourceOrAnUnwritableOutput) {
  // Runs the program directly because Convert would first create a source file.
  EXPECT_NE(std::system(("'" + std::string(MOSUO_KTQWB_TOOL) + "' '" + Path("absent.yaml") + "' '" +
                         Path("ktq.wb") + "' 2>/dev/null")
                            .c_str()),
            0);
  EXPECT_FALSE(fs::exists(Path("ktq.wb")));
  EXPECT_NE(Convert(wubi_test::kTinyDict, Path("no-such-dir/ktq.wb")), 0);
  EXPECT_NE(Stderr().find("cannot write"), std::string::npos) << Stderr();
}

}  // namespace
