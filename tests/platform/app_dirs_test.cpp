/*
 * Checks, in a real temporary directory tree, which directories ResolveAppDirs picks for reading
 * and for writing, and which permissions newly created directories and files get. The fixture
 * makes a new root for each test, and Dir fills it with directories that may hold the code table,
 * whose place decides between a portable copy and an installed one. Paths are compared as plain
 * strings, so trailing slashes and ".." count.
 */
#include "platform/app_dirs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/files.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class AppDirsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Calling emplace on a filled optional destroys the old TempDir first, so the table test can
    // call SetUp again for each case and start with an empty root.
    dir_.emplace("mosuo-dirs");
    root_ = dir_->Path();
  }
  void TearDown() override { dir_.reset(); }

  // A directory under the root, with the code table in it when asked.
  std::string Dir(const std::string& name, bool withTable = false) const {
    fs::create_directories(root_ + "/" + name);
    if (withTable) std::ofstream(root_ + "/" + name + "/ktq.wb") << "table";
    return root_ + "/" + name + "/";
  }
  // A path that cannot be read gives 0, so a missing file fails the comparison with 0700 or 0600.
  static unsigned Mode(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
  }

  std::optional<TempDir> dir_;
  std::string root_;
};

TEST_F(AppDirsTest, WhereTheProgramReadsAndWrites) {
  struct Case {
    const char* what;
    bool tableBesideProgram;
    bool tableInstalled;
    const char* xdg;
    bool home;
    const char* readUnder;   // relative to the root
    const char* writeUnder;  // relative to the root
  } cases[] = {
      {"portable copy", true, false, "/x", true, "usr/bin/", "usr/bin/"},
      {"portable copy beside an install", true, true, "/x", true, "usr/bin/", "usr/bin/"},
      {"installed, XDG_DATA_HOME set", false, true, "xdg", true, "usr/bin/../share/mosuo/",
       "xdg/mosuo/"},
      {"installed, default data home", false, true, "", true, "usr/bin/../share/mosuo/",
       "home/.local/share/mosuo/"},
      {"installed, relative XDG_DATA_HOME ignored", false, true, "rel", true,
       "usr/bin/../share/mosuo/", "home/.local/share/mosuo/"},
      {"no data anywhere: as before", false, false, "xdg", true, "usr/bin/", "usr/bin/"},
      {"installed, no home at all", false, true, "", false, "usr/bin/../share/mosuo/", "usr/bin/"},
  };
  for (const Case& c : cases) {
    SetUp();
    const std::string program = Dir("usr/bin", c.tableBesideProgram);
    // The share directory is made in every case, with or without the table, so the cases show that
    // the table matters and not the bare directory.
    Dir("usr/share/mosuo", c.tableInstalled);
    std::string xdg = c.xdg;
    // Only "xdg" is turned into an absolute path under the root; "rel" is passed on as a relative
    // one, and the home is expected instead.
    if (xdg == "xdg") xdg = root_ + "/xdg";
    const AppDirs dirs =
        ResolveAppDirs({program, "../share/mosuo/", xdg, c.home ? root_ + "/home" : ""});
    EXPECT_EQ(dirs.readDir, root_ + "/" + c.readUnder) << c.what;
    EXPECT_EQ(dirs.writeDir, root_ + "/" + c.writeUnder) << c.what;
    TearDown();
  }
}

TEST_F(AppDirsTest, APortableCopyOnAReadOnlyMediumKeepsTheUserFilesInTheHome) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  const std::string program = Dir("stick", true);
  // Mode 0555 takes write permission from the owner too. It is given back right after the call,
  // before any check, because the table inside cannot be deleted from a read-only directory.
  ASSERT_EQ(::chmod(program.c_str(), 0555), 0);
  const AppDirs dirs = ResolveAppDirs({program, "../share/mosuo/", "", root_ + "/home"});
  ::chmod(program.c_str(), 0755);
  EXPECT_EQ(dirs.readDir, program);
  EXPECT_EQ(dirs.writeDir, root_ + "/home/.local/share/mosuo/");
}

// Password hashes and records are the user's alone, whatever the umask.
TEST_F(AppDirsTest, WhatTheProgramCreatesIsPrivate) {
  // With a umask of 0 nothing is masked out, so the modes below are those the program itself asked
  // for. The old umask is restored before the ASSERT, which could leave the test early.
  const mode_t old = ::umask(0);
  const std::string data = root_ + "/home/.local/share/mosuo/";
  EXPECT_TRUE(MakePrivateDirectory(data));
  EXPECT_TRUE(MakePrivateDirectory(data));  // already there
  EXPECT_TRUE(files::CreateDirectory(data + "jl"));
  files::Handle record = files::Open(data + "jl/a.jl", files::OpenMode::Create);
  ::umask(old);
  ASSERT_NE(record, 0);
  files::Close(record);
  EXPECT_EQ(Mode(data), 0700u);
  EXPECT_EQ(Mode(data + "jl"), 0700u);
  EXPECT_EQ(Mode(data + "jl/a.jl"), 0600u);
}

}  // namespace
