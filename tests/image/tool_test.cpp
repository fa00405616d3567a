// The mosuo-image tool run as a process on files in a temporary directory.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "image/image.h"
#include "image/resources.h"
#include "platform/files.h"
#include "tests/image/sample_image.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace image;
namespace fs = std::filesystem;

// The exit code stays -1 if the process could not be started or was ended by a signal, so such a
// run matches none of the codes 0, 1 and 2 the tests expect.
struct ToolRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs the tool through the shell and blocks until it ends. The arguments are pasted in unquoted,
// so paths must hold no spaces or characters special to the shell.
ToolRun Tool(const std::string& args) {
  ToolRun run;
  std::string command = std::string(MOSUO_IMAGE_TOOL) + " " + args + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  // pclose waits for the child and returns a wait status, not the exit code itself, hence the
  // macros below. It comes after reading to end of file, so the tool can't be stopped by a pipe
  // closed too early.
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class ImageTool : public ::testing::Test {
 protected:
  // Puts the same image on disk twice, bare as sample.img and as a resource block behind a
  // launcher in trainer. The bytes stay in image_, so tests can damage a copy or compare what the
  // tool writes back.
  void SetUp() override {
    image_ = WriteImage(image_test::SampleImage()).Value();
    ASSERT_TRUE(files::WriteWhole(Path("sample.img"), image_));
    // The literal is split after \x7F because a hex escape takes in every hex digit that follows,
    // and the E of ELF is one.
    const std::string exe = AppendResourceBlock(
        "\x7F"
        "ELF launcher",
        {{kRtRcData, kProgramImageId, kLanguageChinesePrc, image_}});
    ASSERT_TRUE(files::WriteWhole(Path("trainer"), exe));
  }
  std::string Path(const std::string& name) const { return temp_.File(name); }

  TempDir temp_{"mosuo-image-test"};
  std::string dir_ = temp_.Path();
  std::string image_;
};

TEST_F(ImageTool, VerifyAcceptsAnImageAndAnExecutableCarryingOne) {
  for (const char* name : {"sample.img", "trainer"}) {
    ToolRun run = Tool("verify " + Path(name));
    EXPECT_EQ(run.exitCode, 0) << name;
    EXPECT_EQ(run.output, "OK\n") << name;
  }
}

TEST_F(ImageTool, VerifyGivesOneLineReasonForAFault) {
  std::string damaged = image_;
  // Flipping one bit keeps the length, so the layout still reads correctly and the data check has
  // to notice. The place is counted from the end: a change to the sample's later parts can move it
  // into another section and alter the expected message.
  damaged[damaged.size() - 150] ^= 1;  // inside the data of section 4
  ASSERT_TRUE(files::WriteWhole(Path("damaged.img"), damaged));
  ASSERT_TRUE(files::WriteWhole(Path("plain.txt"), "hello"));
  // Each file fails at a different stage: checking a section, recognising the format, opening the
  // file. The whole output is compared, so an additional line would fail too.
  struct Case {
    std::string file;
    std::string output;
  } cases[] = {
      {Path("damaged.img"), "section 4: data check mismatch\n"},
      {Path("plain.txt"), "image: bad magic and no resource block at the end\n"},
      {Path("missing"), "cannot read " + Path("missing") + "\n"},
  };
  for (const auto& c : cases) {
    ToolRun run = Tool("verify " + c.file);
    EXPECT_EQ(run.exitCode, 1) << c.file;
    EXPECT_EQ(run.output, c.output);
  }
}

TEST_F(ImageTool, DumpListsSectionsTreesConstantsAndStartUpWindow) {
  ToolRun run = Tool("dump " + Path("trainer"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string& out = run.output;
  // Line breaks and leading spaces are part of the fragments, since the indentation shows the
  // nesting: item 0x26010020 stands two spaces deeper than its pop-up 0x2601001F. Text lengths
  // count GBK bytes: six Chinese characters and one ASCII mark make 6 * 2 + 1 = 13.
  const char* expected[] = {
      "section 1 SystemInfo  offset 8  flags 0  length 60",
      "section 2 ProjectInfo  offset 168  flags 1",
      "section 5 End",
      "start-up window: 0x52010001",
      "window 0x52010002 class 0x19010004 \"\" (12 elements)",
      "\n  menu\n    0x2601001F \"菜单\" [pop-up only]\n      0x26010020 \"开始测试\" -> "
      "0x04010011\n",
      "\n        0x26010023 \"短文\" -> 0x04010012 [checked]\n",
      "\n    0x06010010 window at 0,0 size 640x480 \"墨梭小子\" on 1 -> 0x04010011",
      "\n    0x16010030 frame at 8,8 size 300x200\n      0x16010031 canvas at 4,4 size 290x120",
      "\n      0x16010032 edit box at 4,130 size 290x20 [hidden] on -1 -> 0x04010013",
      "0x16010033 label at 320,8 size 80x24 \"开始\" [disabled]",
      "library \"tamric\" 1.9 \"5c1e0b7a93d24f6e8a17b2c4d9e06f31\" \"系统核心支持库\"",
      "constants (3)\n  0x18010040 text 13 bytes \"请先中止测试!\"\n"
      "  0x28010041 image 11 bytes\n  0x38010042 sound 12 bytes\n",
  };
  for (const char* text : expected) {
    EXPECT_NE(out.find(text), std::string::npos) << "missing: " << text << "\nin:\n" << out;
  }
}

TEST_F(ImageTool, ExtractWritesAConstantsBytes) {
  // The id is given both as typed on the command line, with or without 0x, and as the number to
  // look up in the model. Each must exist in SampleImage, because the result of FindConstant is
  // dereferenced directly.
  struct Case {
    const char* id;
    ObjectId value;
  } cases[] = {{"0x28010041", image_test::kLogoPicture},
               {"0x38010042", image_test::kClickSound},
               {"18010040", image_test::kReadmeText}};
  const Image model = image_test::SampleImage();
  for (const auto& c : cases) {
    const std::string out = Path(std::string("out-") + c.id);
    ToolRun run = Tool("extract " + Path("trainer") + " " + c.id + " " + out);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(files::ReadWhole(out), FindConstant(model, c.value)->bytes) << c.id;
  }
  // The id is well formed but unknown, so the exit code is 1 and not the 2 of a usage error, and
  // no output file may be left behind.
  ToolRun missing = Tool("extract " + Path("sample.img") + " 0x28019999 " + Path("none"));
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.output.find("no constant 0x28019999"), std::string::npos);
  EXPECT_FALSE(files::Exists(Path("none")));
}

TEST_F(ImageTool, UnpackWritesTheCarriedImage) {
  ToolRun run = Tool("unpack " + Path("trainer") + " " + Path("unpacked.img"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(files::ReadWhole(Path("unpacked.img")), image_);
  // A bare image passes verify but has no resource block to take out, so unpack refuses it.
  ToolRun plain = Tool("unpack " + Path("sample.img") + " " + Path("again.img"));
  EXPECT_EQ(plain.exitCode, 1);
  EXPECT_NE(plain.output.find("resource block: none at the end"), std::string::npos);
}

TEST_F(ImageTool, UsageErrorsExitWithTwo) {
  const std::string file = Path("sample.img");
  // The image file exists, so only the arguments can be at fault: a missing or surplus one, an
  // unknown command, an id without hex digits, or one of nine digits, which 32 bits can't hold.
  const std::string cases[] = {"",
                               "help",
                               "dump",
                               "verify " + file + " x",
                               "extract " + file + " 0xZZ " + Path("o"),
                               "extract " + file + " 0x123456789 " + Path("o"),
                               "unpack " + file};
  for (const std::string& args : cases) {
    ToolRun run = Tool(args);
    EXPECT_EQ(run.exitCode, 2) << args;
    EXPECT_NE(run.output.find("usage: mosuo-image"), std::string::npos) << args;
  }
}

}  // namespace
