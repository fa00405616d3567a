// The runtime's side of the hand-over: the program image taken from the launcher's file, checked,
// and the application started from the launcher's directory with the image's constants.

#include "runtime/hand_over.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/builtin_resources.h"
#include "data/image/attach.h"
#include "image/image.h"
#include "image/resources.h"
#include "ime/punctuation.h"
#include "platform/files.h"
#include "runtime/program_image.h"
#include "tests/support/process.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Read once and shared by the tests; changes are made on copies, as callers get a constant
// reference.
const std::string& LauncherBytes() {
  static const std::string bytes = *files::ReadWhole(MOSUO_LAUNCHER);
  return bytes;
}

// The launcher's file with its resource block rebuilt around a changed image.
std::string WithImage(const std::string& imageBytes) {
  // Works on a copy of the resource table and swaps only the bytes of its RT_RCDATA entries, so
  // the changed image is still found under the same id.
  auto table = image::FindResourceBlock(LauncherBytes()).Value();
  for (auto& r : table) {
    if (r.type == image::kRtRcData) r.bytes = imageBytes;
  }
  return image::AppendResourceBlock(LauncherBytes(), table);  // the later block hides the first
}

std::string ShippedImage() {
  return image::ImageFromExecutable(LauncherBytes()).Value();
}

// Flips one bit of the byte at offset.
std::string Flipped(std::string bytes, std::size_t offset) {
  // XOR with a non-zero mask changes the byte whatever its value was.
  bytes[offset] = static_cast<char>(bytes[offset] ^ 0x10);
  return bytes;
}

// Goes through ReadImage and WriteImage rather than patching bytes, so the result passes the image
// checks and only the choice of window is wrong. A name that matches no window leaves the start-up
// window unchanged.
std::string ImageWithStartup(const char* windowName) {
  auto img = image::ReadImage(ShippedImage()).Value();
  for (const auto& w : img.resources.windows) {
    if (w.name == windowName) img.program.startupWindow = w.id;
  }
  return image::WriteImage(img).Value();
}

struct DamageCase {
  const char* name;
  std::string executable;
  std::uint32_t imageId;
  std::string reason;  // part of the error message
};

TEST(ProgramImageTest, ShippedImageIsVerifiedAndStartsWithTheLoginWindow) {
  auto img = runtime::LoadProgramImage(LauncherBytes(), 200);
  ASSERT_TRUE(img.Ok()) << img.Error().message;
  EXPECT_EQ(image::FindWindow(img.Value(), img.Value().program.startupWindow)->name, "LoginWindow");
}

TEST(ProgramImageTest, DamagedOrMissingImagesAreRefused) {
  const std::string shipped = ShippedImage();
  const std::size_t imageAt = LauncherBytes().rfind(shipped);
  ASSERT_NE(imageAt, std::string::npos);
  // Start of the third section. Its header takes 100 bytes, so +70 damages the header and +107 the
  // data behind it.
  const std::size_t section3 =
      8 + 2 * 100 + 60 + image::ReadSections(shipped).Value()[1].data.size();
  // The first case changes the finished file, so the check on the carried bytes fails. WithImage
  // instead builds a new block around the damage, which lets the checks inside the image be
  // reached. Cutting the file at imageAt takes the block's end away together with the image.
  const DamageCase cases[] = {
      {"a byte of the carried image", Flipped(LauncherBytes(), imageAt + 5000), 200, "check"},
      {"section data", WithImage(Flipped(shipped, section3 + 100 + 7)), 200, "data check"},
      {"section header", WithImage(Flipped(shipped, section3 + 70)), 200, "header check"},
      {"image magic", WithImage(Flipped(shipped, 0)), 200, "magic"},
      {"no resource block", LauncherBytes().substr(0, imageAt), 200, "resource block"},
      {"another resource id", LauncherBytes(), 201, "RT_RCDATA 201"},
      {"start-up window is not the login window", WithImage(ImageWithStartup("MainWindow")), 200,
       "start-up window is not LoginWindow"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto img = runtime::LoadProgramImage(c.executable, c.imageId);
    ASSERT_FALSE(img.Ok());
    EXPECT_NE(img.Error().message.find(c.reason), std::string::npos) << img.Error().message;
  }
}

TEST(ProgramImageTest, ResourceTailIsTheBlockAlone) {
  TempDir tmp;
  const std::string bare(image_description::WithoutResourceBlock(LauncherBytes()));
  ASSERT_LT(bare.size(), LauncherBytes().size());
  struct TailCase {
    const char* name;
    std::string file;
    std::optional<std::size_t> tailSize;  // nothing: the file cannot be read
  };
  std::string hugeLength = LauncherBytes();
  hugeLength[hugeLength.size() - 9] = '\x7f';  // the table length's high byte
  // A valid block comes back whole. Otherwise the result is the last 20 bytes of the file, or all
  // of it if it is shorter: MOSUORSC gives 8.
  const TailCase cases[] = {
      {"launcher", LauncherBytes(), LauncherBytes().size() - bare.size()},
      {"no block", bare, 20},
      {"short file", "MOSUORSC", 8},
      {"table length beyond the file", hugeLength, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (tmp / "file").string();
    ASSERT_TRUE(files::WriteWhole(path, c.file));
    const auto tail = runtime::ReadResourceTail(path);
    ASSERT_TRUE(tail.has_value());
    EXPECT_EQ(tail->size(), *c.tailSize);
    EXPECT_TRUE(c.file.ends_with(*tail));
  }
  EXPECT_FALSE(runtime::ReadResourceTail((tmp / "missing").string()).has_value());
  const std::string path = (tmp / "mosuo").string();
  ASSERT_TRUE(files::WriteWhole(path, LauncherBytes()));
  // The tail alone is enough to load the image; the rest of the launcher need not be passed on.
  EXPECT_TRUE(runtime::LoadProgramImage(*runtime::ReadResourceTail(path), 200).Ok());
}

class HandOverTest : public ::testing::Test {
 protected:
  // The resources belong to the whole process, so they are emptied on both sides of a test; the
  // last test relies on none being set.
  void SetUp() override { builtin::ClearResources(); }
  void TearDown() override { builtin::ClearResources(); }

  std::int32_t HandOver(const std::string& module, const char* commandLine) {
    runtime::EntryCall call{200, module.c_str(), commandLine, 10};
    // The lambda takes the place of the application: it counts the run, copies its arguments and
    // returns 5, which HandOver must pass back.
    return runtime::HandOver(call, dialogs, [this](int argc, char** argv, const std::string& dir) {
      ++runs;
      arguments.assign(argv, argv + argc);
      // argv must end with a null pointer, as the one given to main does.
      EXPECT_EQ(argv[argc], nullptr);
      appDir = dir;
      return 5;
    });
  }

  TempDir tmp;
  ScriptedDialogs dialogs;
  int runs = 0;
  std::vector<std::string> arguments;
  std::string appDir;
};

TEST_F(HandOverTest, RunsTheApplicationFromTheModulesDirectory) {
  const std::string module = (tmp / "mosuo").string();
  ASSERT_TRUE(files::WriteWhole(module, LauncherBytes()));
  EXPECT_EQ(HandOver(module, "-a \"b c\""), 5);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(appDir, tmp.Path() + "/");
  // The module path comes first, then the command line split at spaces, where quotes hold b c
  // together and are dropped.
  EXPECT_EQ(arguments, (std::vector<std::string>{module, "-a", "b c"}));
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(HandOverTest, ConstantsOfTheImageReachTheApplication) {
  const std::string module = (tmp / "mosuo").string();
  ASSERT_TRUE(files::WriteWhole(module, LauncherBytes()));
  HandOver(module, "");
  const std::string* click = builtin::Resource("keyClickSound");
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(*click, *files::ReadWhole(MOSUO_SOURCE_DIR "/data/assets/keyclick.wav"));
  ASSERT_NE(builtin::Resource("punctuationTable"), nullptr);
  EXPECT_EQ(*builtin::Resource("punctuationTable"), PunctuationTableText());
  for (const char* name : {"defaultTune", "skinMask", "displayTexture", "typedTexture", "logo"}) {
    EXPECT_NE(builtin::Resource(name), nullptr) << name;
  }
}

TEST_F(HandOverTest, DamagedOrMissingImageIsAnErrorBoxAndNoRun) {
  const std::string damaged = (tmp / "damaged").string();
  const std::size_t imageAt = LauncherBytes().rfind(ShippedImage());
  ASSERT_TRUE(files::WriteWhole(damaged, Flipped(LauncherBytes(), imageAt + 3000)));
  const std::string missing = (tmp / "missing").string();
  for (const std::string& module : {damaged, missing}) {
    SCOPED_TRACE(module);
    // Each module must raise exactly one box, so the first one's must not be counted again.
    dialogs.shown.clear();
    EXPECT_EQ(HandOver(module, ""), -1);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, "错误");
    EXPECT_EQ(dialogs.shown[0].style, 16);
    // rfind with position 0 can match only at the start, so this tests for the fixed beginning of
    // the message.
    EXPECT_EQ(dialogs.shown[0].text.rfind(runtime::ImageErrorText(""), 0), 0u)
        << dialogs.shown[0].text;
  }
  EXPECT_EQ(runs, 0);
  // A refused image must not leave any of its constants behind.
  EXPECT_EQ(builtin::Resource("keyClickSound"), nullptr);
}

}  // namespace
