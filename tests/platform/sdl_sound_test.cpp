#include "platform/sdl_sound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/files.h"

namespace {

// A short clip in memory reaches the audio device: SDL's disk driver writes what it plays.
TEST(SdlSound, AClipFromMemoryIsReallyPlayed) {
  const std::string output = "/tmp/mosuo-sound-test-" + std::to_string(::getpid()) + ".raw";
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
  auto clip = files::ReadWhole(MOSUO_KEY_CLICK);
  ASSERT_TRUE(clip.has_value());
  {
    SdlSound sound;
    sound.PlayBytes(*clip, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sound.Stop();
  }
  auto written = files::ReadWhole(output);
  files::Delete(output);
  ASSERT_TRUE(written.has_value());
  std::size_t nonSilent = 0;
  for (char b : *written) nonSilent += b != 0;
  EXPECT_GT(nonSilent, 100u);
}

TEST(SdlSound, NothingPlayedIsNothingOpened) {
  SdlSound sound;
  sound.Stop();  // before any play: no device, no crash
  sound.PlayBytes("", false);
  sound.PlayFile("/nonexistent/tune.mid", -1);
}

}  // namespace
