// The music plays in a player process of its own (mosuo-music). SDL's disk audio driver, which
// the player inherits through the environment, writes every sample it plays to a file (16-bit
// stereo at 44,100 Hz); the tests read that file back and look into the processes' mappings.

#include "platform/child_music_sound.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "platform/files.h"
#include "tests/support/recording_sound.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
constexpr std::size_t kBytesPerSecond = 44100 * 4;

std::string Le(std::uint32_t v, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  return out;
}

// A 16-bit mono WAV file at 22,050 Hz: a 440 Hz tone, or silence.
std::string Wave(double seconds, bool silent = false) {
  const int rate = 22050;
  std::string data;
  for (int i = 0; i < static_cast<int>(rate * seconds); ++i)
    data +=
        Le(silent ? 0
                  : static_cast<std::uint16_t>(  // two's complement: the negative half of the wave
                        static_cast<std::int16_t>(9000 * std::sin(2 * M_PI * 440.0 * i / rate))),
           2);
  return "RIFF" + Le(36 + data.size(), 4) + "WAVEfmt " + Le(16, 4) + Le(1, 2) + Le(1, 2) +
         Le(rate, 4) + Le(rate * 2, 4) + Le(2, 2) + Le(16, 2) + "data" + Le(data.size(), 4) + data;
}

std::string MapsOf(long long pid) {
  return files::ReadWhole("/proc/" + std::to_string(pid) + "/maps").value_or("");
}

// Gone and reaped: not even a zombie is left.
bool Gone(long long pid) {
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

class ChildMusicSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
  }
  void TearDown() override {
    sound_.reset();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  std::string Write(const char* name, const std::string& bytes, bool executable = false) {
    const std::string path = dir_ + "/" + name;
    EXPECT_TRUE(files::WriteWhole(path, bytes));
    if (executable) ::chmod(path.c_str(), 0755);
    return path;
  }
  std::size_t Written() const { return files::ReadWhole(output_).value_or("").size(); }
  // Lets the event loop run until the condition holds; false after the limit.
  template <typename Condition>
  bool Within(std::chrono::milliseconds limit, Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(20ms);
    }
    return true;
  }
  void WaitFor(std::size_t bytes) {
    ASSERT_TRUE(Within(60s, [&] { return Written() >= bytes; })) << "the player stopped writing";
  }
  // Share of the frames in [from, to) (bytes) that are clearly not silent.
  double Loudness(std::size_t from, std::size_t to) const {
    const std::string all = files::ReadWhole(output_).value_or("");
    to = std::min(to, all.size());
    std::size_t loud = 0, frames = 0;
    for (std::size_t i = from & ~std::size_t{3}; i + 4 <= to; i += 4, ++frames) {
      std::int16_t left, right;
      std::memcpy(&left, all.data() + i, 2);
      std::memcpy(&right, all.data() + i + 2, 2);
      loud += std::abs(left) > 64 || std::abs(right) > 64;
    }
    return frames ? static_cast<double>(loud) / frames : 0;
  }
  void Make(const std::string& player) {
    sound_ = std::make_unique<ChildMusicSound>(clicks_, player);
  }
  bool ClickedHere() const {
    return std::find(log_.begin(), log_.end(), "play click") != log_.end();
  }

  TempDir temp_{"mosuo-music"};
  std::string dir_ = temp_.Path();
  std::string output_ = dir_ + "/out.raw";
  std::vector<std::string> log_;
  RecordingSound clicks_{log_};
  std::unique_ptr<ChildMusicSound> sound_ =
      std::make_unique<ChildMusicSound>(clicks_, MOSUO_MUSIC_PLAYER);
  const std::string tune_ = files::ReadWhole(MOSUO_DEFAULT_TUNE).value_or("");
  const std::string click_ = files::ReadWhole(MOSUO_KEY_CLICK).value_or("");
};

// The synthesiser and the mixer load in the player, never here; a stop takes the player away
// and the sound with it.
TEST_F(ChildMusicSoundTest, TheTunePlaysInThePlayerAndLeavesWithIt) {
  ASSERT_FALSE(tune_.empty());
  sound_->PlayBytes(tune_, true);
  const long long player = sound_->PlayerId();
  ASSERT_NE(player, 0);
  WaitFor(3 * kBytesPerSecond);
  EXPECT_GT(Loudness(kBytesPerSecond, 3 * kBytesPerSecond), 0.5);
  const std::string maps = MapsOf(player);
  EXPECT_NE(maps.find("libSDL2_mixer"), std::string::npos);
  EXPECT_NE(maps.find("libfluidsynth"), std::string::npos);
  EXPECT_EQ(MapsOf(::getpid()).find("libfluidsynth"), std::string::npos);
  void* mixer = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
  EXPECT_EQ(mixer, nullptr) << "the mixer came into the trainer's process";

  sound_->Rest();  // a test ended: the tune goes on
  EXPECT_EQ(sound_->PlayerId(), player);
  sound_->Stop();
  EXPECT_EQ(sound_->PlayerId(), 0);
  EXPECT_TRUE(Gone(player)) << "the player was not reaped";
  const std::size_t stoppedAt = Written();
  std::this_thread::sleep_for(500ms);
  EXPECT_LE(Written(), stoppedAt + 16 * 1024) << "the sound goes on after the stop";
  EXPECT_FALSE(ClickedHere());
}

// A new tune goes to the player that plays, and replaces the tune; a key click under a tune is
// played by the player, beside the tune, on its one device.
TEST_F(ChildMusicSoundTest, ANewTuneReplacesTheOldAndClicksJoinIt) {
  sound_->PlayBytes(tune_, true);
  const long long player = sound_->PlayerId();
  WaitFor(2 * kBytesPerSecond);
  sound_->PlayFile(Write("quiet.wav", Wave(0.5, true)), -1);
  EXPECT_EQ(sound_->PlayerId(), player);
  const std::size_t replaced = Written();
  WaitFor(replaced + kBytesPerSecond);
  EXPECT_LT(Loudness(replaced + kBytesPerSecond / 2, replaced + kBytesPerSecond), 0.01)
      << "the old tune still plays";

  const std::size_t before = Written();
  for (int i = 0; i < 5; ++i) {
    sound_->PlayBytes(click_, false);
    std::this_thread::sleep_for(50ms);
  }
  WaitFor(before + kBytesPerSecond / 2);
  EXPECT_GT(Loudness(before, before + kBytesPerSecond / 2), 0.02) << "the clicks are not heard";
  EXPECT_FALSE(ClickedHere()) << "a click opened a second device here";
}

// A tune that plays to its end ends its player without a word; clicks come back here.
TEST_F(ChildMusicSoundTest, ATuneThatEndsTakesItsPlayerAlong) {
  ::testing::internal::CaptureStderr();
  sound_->PlayFile(Write("tone.wav", Wave(0.3)), 1);
  const long long player = sound_->PlayerId();
  ASSERT_NE(player, 0);
  EXPECT_TRUE(Within(5s, [&] { return sound_->PlayerId() == 0; }))
      << "the player outlived its tune";
  EXPECT_TRUE(Gone(player));
  sound_->PlayBytes(click_, false);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.find("mosuo:"), std::string::npos) << said;
  EXPECT_TRUE(ClickedHere());
}

// Whatever goes wrong with the player is said once on standard error, as a tune that cannot play
// is, and the program goes on: no hang, no crash, clicks still sound here.
TEST_F(ChildMusicSoundTest, APlayerThatFailsIsReportedAndNothingHangs) {
  struct Case {
    const char* what;
    std::string player;
    std::string said;
    bool again;  // a second tune is tried with a new player
  };
  const std::string missing = dir_ + "/no-such-player";
  const Case cases[] = {
      {"missing", missing, "cannot play music: the music player " + missing + " does not start",
       false},
      {"odd status", Write("odd", "#!/bin/sh\nexit 7\n", true),
       "cannot play music: the music player ended with status 7", true},
      {"crash", Write("crash", "#!/bin/sh\nkill -SEGV $$\n", true),
       "cannot play music: the music player ended by signal 11", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log_.clear();
    Make(c.player);
    ::testing::internal::CaptureStderr();
    sound_->PlayBytes(tune_, true);
    EXPECT_TRUE(Within(5s, [&] { return sound_->PlayerId() == 0; }));
    sound_->PlayBytes(click_, false);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_TRUE(ClickedHere());
    ::testing::internal::CaptureStderr();
    sound_->PlayFile("/tmp/x.mid", -1);
    Within(5s, [&] { return sound_->PlayerId() == 0; });
    const std::string again = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(again.find("music player") != std::string::npos, c.again) << again;
  }
}

// Killed in the middle of a tune: the event loop reaps the player and says so; the next tune gets
// a new player.
TEST_F(ChildMusicSoundTest, APlayerKilledMidTuneIsReportedAndReplaced) {
  ::testing::internal::CaptureStderr();
  sound_->PlayBytes(tune_, true);
  const long long player = sound_->PlayerId();
  WaitFor(kBytesPerSecond);
  ::kill(static_cast<pid_t>(player), SIGKILL);
  EXPECT_TRUE(Within(5s, [&] { return Gone(player); })) << "nobody reaped the killed player";
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("cannot play music: the music player ended by signal 9"), std::string::npos)
      << said;
  EXPECT_EQ(sound_->PlayerId(), 0);

  sound_->PlayBytes(tune_, true);
  const long long next = sound_->PlayerId();
  EXPECT_NE(next, 0);
  EXPECT_NE(next, player);
  const std::size_t start = Written();
  WaitFor(start + 2 * kBytesPerSecond);
  EXPECT_GT(Loudness(start + kBytesPerSecond, start + 2 * kBytesPerSecond), 0.5);
}

// A player that neither reads nor ends is killed after the wait, and the stop returns.
TEST_F(ChildMusicSoundTest, AStopDoesNotWaitForeverForAStuckPlayer) {
  Make(Write("stuck", "#!/bin/sh\nexec sleep 60 </dev/null\n", true));
  sound_->PlayBytes(tune_, true);
  const long long player = sound_->PlayerId();
  ASSERT_NE(player, 0);
  ::testing::internal::CaptureStderr();
  const auto start = std::chrono::steady_clock::now();
  sound_->Stop();
  const auto took = std::chrono::steady_clock::now() - start;
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_LT(took, std::chrono::milliseconds(ChildMusicSound::kStopWaitMs + 1500));
  EXPECT_NE(said.find("did not stop in time"), std::string::npos) << said;
  EXPECT_TRUE(Gone(player));
}

// A tune that cannot be decoded is reported by the player itself, at every try, as before.
TEST_F(ChildMusicSoundTest, AnUnplayableTuneIsReportedByThePlayer) {
  const std::string bad = Write("bad.mp3", std::string(4000, 'x'));
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    ::testing::internal::CaptureStderr();
    sound_->PlayFile(bad, -1);
    EXPECT_TRUE(Within(5s, [&] { return sound_->PlayerId() == 0; }));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot play " + bad), std::string::npos) << said;
    EXPECT_EQ(said.find("music player"), std::string::npos) << said;
  }
}

// The player on its own: it plays for its parent only, and input that is no message ends it.
TEST_F(ChildMusicSoundTest, ThePlayerServesItsParentAndReadsOnlyMessages) {
  struct Case {
    const char* what;
    QString parent;
    std::string input;
    int status;
    const char* said;
  };
  const std::string tune = music_protocol::Encode({music_protocol::Verb::Tune, 1, tune_});
  const Case cases[] = {
      {"not its parent", "1", tune, 0, ""},
      {"no parent given", "", tune, 3, "started by the trainer"},
      {"not a message", QString::number(::getpid()), "play it\n", 3, "was sent a header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QProcess player;
    player.start(MOSUO_MUSIC_PLAYER, c.parent.isEmpty() ? QStringList() : QStringList{c.parent});
    ASSERT_TRUE(player.waitForStarted());
    player.write(c.input.data(), static_cast<qint64>(c.input.size()));
    player.closeWriteChannel();
    ASSERT_TRUE(player.waitForFinished(5000));
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), c.status);
    EXPECT_NE(player.readAllStandardError().toStdString().find(c.said), std::string::npos);
    EXPECT_FALSE(files::Exists(output_)) << "the device was opened";
  }
}

}  // namespace
