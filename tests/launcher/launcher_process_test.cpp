// The real launcher program against stand-in runtime libraries built by the tests.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadLines;
using test_support::WriteFile;

// Starts the real launcher as a child process and judges it from outside, by its exit status, its
// error output and the record file written by the recorder library. SetUp copies the launcher into
// a temporary directory and prepares the child's variables; a test then installs libraries, calls
// Launch and reads the record back. The messages are matched in full, so a new wording in the
// launcher has to be repeated here.
const std::string kNamedLibraryFailed = "错误: 不能加载指定维尔语言核心支持库！";
const std::string kNoLibraryFound =
    "错误: 不能加载维尔语言系统核心支持库“tamric.tlr”或“tamric.tle”！请将维尔系统中附带的该文件"
    "拷贝到Windows系统的System目录下。";
const std::string kNoLoadInterface = "错误: 不能找到系统核心支持库中的加载接口！";

class LauncherProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(appDir());
    fs::copy_file(MOSUO_LAUNCHER, launcher());
    fs::permissions(launcher(), fs::perms::owner_all);
    // Tests replace entries by position: the first is PATH and the last is MOSUO_TEST_RESULT, so a
    // new variable belongs between them. The 7 becomes the entry's return value and so the
    // expected exit status.
    environment = {"PATH=/usr/bin:/bin", "HOME=" + (tmp / "home").string(),
                   "XDG_CONFIG_HOME=" + (tmp / "config").string(),
                   "MOSUO_TEST_RECORD=" + record().string(), "MOSUO_TEST_RESULT=7"};
  }
  fs::path appDir() const { return tmp / "app"; }
  fs::path launcher() const { return appDir() / "mosuo"; }
  fs::path record() const { return tmp / "record.txt"; }
  void Install(const char* library, const fs::path& as) {
    fs::create_directories(as.parent_path());
    fs::copy_file(library, as, fs::copy_options::overwrite_existing);
  }
  // Runs the launcher from another directory, so its own directory is not the working one.
  test_support::RunResult Launch(std::vector<std::string> arguments = {}) {
    arguments.insert(arguments.begin(), launcher().string());
    return test_support::Run(arguments, environment, tmp.Path());
  }

  TempDir tmp;
  std::vector<std::string> environment;
};

TEST_F(LauncherProcessTest, HandsOverToTheLibraryInItsOwnDirectory) {
  Install(MOSUO_RECORDER_LIBRARY, appDir() / "tamric.tlr");
  const auto result = Launch({"-a", "b c"});
  EXPECT_EQ(result.status, 7) << result.errorOutput;
  // One line for each value the recorder prints, the library's own path last. The argument with a
  // blank comes back in quotes while -a does not, and both paths are expected with symbolic links
  // resolved.
  const std::vector<std::string> expected{"200",
                                          "0",
                                          "2",
                                          fs::canonical(launcher()).string(),
                                          "-a \"b c\"",
                                          "10",
                                          (fs::canonical(appDir()) / "tamric.tlr").string()};
  EXPECT_EQ(ReadLines(record()), expected);
  EXPECT_EQ(result.errorOutput, "");
}

TEST_F(LauncherProcessTest, ExplicitLibraryGetsTheRestOfTheLine) {
  Install(MOSUO_RECORDER_LIBRARY, appDir() / "tamric.tlr");  // must not be used
  const fs::path chosen = tmp / "rt dir" / "tamric.tle";
  Install(MOSUO_RECORDER_LIBRARY, chosen);
  environment.back() = "MOSUO_TEST_RESULT=0";
  // The blank in "rt dir" belongs to the path because only the closing quote ends it. The three
  // blanks after that quote are dropped, which leaves "-a b" for the entry.
  const auto result = Launch({"/lib\"" + chosen.string() + "\"   -a b"});
  EXPECT_EQ(result.status, 0) << result.errorOutput;
  const auto lines = ReadLines(record());
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[4], "-a b");
  EXPECT_EQ(lines[6], chosen.string());
}

TEST_F(LauncherProcessTest, RegistryDirectoryIsTriedBeforeTheBareNames) {
  Install(MOSUO_RECORDER_LIBRARY, appDir() / "tamric.tlr");
  Install(MOSUO_RECORDER_LIBRARY, tmp / "vell" / "tamric.tle");
  WriteFile(tmp / "config" / "Corvane" / "Vell.conf",
            "[Install]\nPath=" + (tmp / "vell").string() + "/\n");
  const auto result = Launch();
  EXPECT_EQ(result.status, 7) << result.errorOutput;
  const auto lines = ReadLines(record());
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[6], (tmp / "vell" / "tamric.tle").string());
}

struct FailureCase {
  const char* name;
  const char* library;  // installed as tamric.tlr in the launcher's directory, or none
  std::string option;   // the first argument, if any
  std::string message;
};

TEST_F(LauncherProcessTest, FailuresShowTheirMessageAndExitWith255) {
  // The two explicit cases also install a working library, so their message shows that a failed
  // /lib option does not fall back to the usual names. The long path has 301 bytes.
  const FailureCase cases[] = {
      {"no library anywhere", nullptr, "", kNoLibraryFound},
      {"library without GetLibSock", MOSUO_NO_EXPORT_LIBRARY, "", kNoLoadInterface},
      {"GetLibSock refuses", MOSUO_NULL_ENTRY_LIBRARY, "", kNoLoadInterface},
      {"explicit library missing", MOSUO_RECORDER_LIBRARY, "/lib\"/nowhere/tamric.tle\"",
       kNamedLibraryFailed},
      {"explicit path too long", MOSUO_RECORDER_LIBRARY, "/lib\"/" + std::string(300, 'x'),
       kNamedLibraryFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one directory, so what the last one left must go first. Removing a file that
    // is not there is no error.
    fs::remove(appDir() / "tamric.tlr");
    fs::remove(record());
    if (c.library) Install(c.library, appDir() / "tamric.tlr");
    const auto result = c.option.empty() ? Launch() : Launch({c.option});
    // WinMain returns -1 on failure, and a POSIX exit status keeps only the low eight bits: 255.
    EXPECT_EQ(result.status, 255);
    EXPECT_EQ(result.errorOutput, c.message + "\n");
    EXPECT_FALSE(fs::exists(record()));
  }
}

TEST_F(LauncherProcessTest, WithADisplayTheMessageIsAlsoADialog) {
  // A stand-in dialog program first on the search path records how it was called.
  const fs::path dialogLog = tmp / "dialog.txt";
  WriteFile(tmp / "bin" / "zenity",
            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + dialogLog.string() +
                "\"\n");
  fs::permissions(tmp / "bin" / "zenity", fs::perms::owner_all);
  environment[0] = "PATH=" + (tmp / "bin").string() + ":/usr/bin:/bin";
  environment.push_back("DISPLAY=:4242");
  const auto result = Launch();
  EXPECT_EQ(result.status, 255);
  EXPECT_EQ(result.errorOutput, kNoLibraryFound + "\n");
  // The dialog text starts after the first blank, which cuts off "错误: "; that word is the title
  // here, while the error output keeps both together.
  const std::vector<std::string> expected{
      "--error", "--no-markup", "--title=错误",
      "--text=" + kNoLibraryFound.substr(kNoLibraryFound.find(' ') + 1)};
  EXPECT_EQ(ReadLines(dialogLog), expected);
}

}  // namespace
