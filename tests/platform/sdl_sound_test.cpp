// The mixer really makes sound: SDL's disk audio driver writes every sample it plays to a file
// (16-bit stereo at 44,100 Hz), and the tests read that file back.

#include "platform/sdl_sound.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "tests/support/temp_dir.h"

#ifdef MOSUO_HAVE_LAME
#include <lame/lame.h>
#endif

namespace {

constexpr std::size_t kBytesPerSecond = 44100 * 4;
// The driver may write a buffer or two that was mixed before a stop.
constexpr std::size_t kSlack = 4 * 1024 * 4;

std::vector<std::int16_t> Tone(int rate, double seconds) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(rate * seconds));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(9000 * std::sin(2 * M_PI * 440.0 * i / rate));
  return samples;
}

std::string Le(std::uint32_t v, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  return out;
}

// A 16-bit mono PCM WAV file.
std::string Wave(double seconds) {
  const int rate = 22050;
  const std::vector<std::int16_t> pcm = Tone(rate, seconds);
  const std::string data(reinterpret_cast<const char*>(pcm.data()), pcm.size() * 2);
  return "RIFF" + Le(36 + data.size(), 4) + "WAVEfmt " + Le(16, 4) + Le(1, 2) + Le(1, 2) +
         Le(rate, 4) + Le(rate * 2, 4) + Le(2, 2) + Le(16, 2) + "data" + Le(data.size(), 4) + data;
}

// A format-0 MIDI file: one held chord on the piano for the whole file.
std::string Midi(double seconds) {
  const int ticksPerQuarter = 96;  // at 120 beats a minute: 192 ticks a second
  const int length = static_cast<int>(seconds * 192);
  std::string track = std::string("\x00\xC0\x00", 3);
  for (int note : {60, 64, 67}) track += std::string("\x00\x90", 2) + char(note) + char(100);
  track += char(0x80 | (length >> 7)) + std::string(1, char(length & 0x7F));
  track += std::string("\x80", 1) + char(60) + char(0);
  for (int note : {64, 67}) track += std::string("\x00\x80", 2) + char(note) + char(0);
  track += std::string("\x00\xFF\x2F\x00", 4);
  auto be = [](std::uint32_t v, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
  };
  return "MThd" + be(6, 4) + be(0, 2) + be(1, 2) + be(ticksPerQuarter, 2) + "MTrk" +
         be(track.size(), 4) + track;
}

std::string Mp3(double seconds) {
#ifdef MOSUO_HAVE_LAME
  std::vector<std::int16_t> pcm = Tone(44100, seconds);
  lame_global_flags* lame = lame_init();
  lame_set_num_channels(lame, 1);
  lame_set_mode(lame, MONO);
  lame_set_in_samplerate(lame, 44100);
  lame_set_brate(lame, 64);
  if (lame_init_params(lame) < 0) return {};
  std::vector<unsigned char> out(pcm.size() * 5 / 4 + 7200);
  int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), out.data(),
                             static_cast<int>(out.size()));
  n += lame_encode_flush(lame, out.data() + n, static_cast<int>(out.size()) - n);
  lame_close(lame);
  return std::string(reinterpret_cast<const char*>(out.data()), n);
#else
  (void)seconds;
  return {};
#endif
}

// Whether the music libraries are in the process at all, whatever the sound object believes.
bool MixerInProcess() {
  void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
  if (library) dlclose(library);
  return library != nullptr;
}

class SdlSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    output_ = dir_ + "/out.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
  }
  void TearDown() override { sound_.reset(); }
  std::string Write(const char* name, const std::string& bytes) {
    const std::string path = dir_ + "/" + name;
    EXPECT_TRUE(files::WriteWhole(path, bytes));
    return path;
  }
  std::size_t Written() const {
    files::Handle h = files::Open(output_, files::OpenMode::Read);
    const std::int64_t length = h ? files::Length(h) : 0;
    files::Close(h);
    return static_cast<std::size_t>(std::max<std::int64_t>(length, 0));
  }
  // Waits until the driver has written the given number of bytes (it writes in real time).
  void WaitFor(std::size_t bytes) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Written() < bytes) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the driver stopped writing";
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  struct Count {
    std::size_t loud = 0, frames = 0;
  };
  // Frames in [from, to) (bytes), and how many of them are clearly not silent.
  Count Frames(std::size_t from, std::size_t to) const {
    const std::string all = files::ReadWhole(output_).value_or("");
    to = std::min(to, all.size());
    from &= ~std::size_t{3};
    Count count;
    for (std::size_t i = from; i + 4 <= to; i += 4, ++count.frames) {
      std::int16_t left, right;
      std::memcpy(&left, all.data() + i, 2);
      std::memcpy(&right, all.data() + i + 2, 2);
      count.loud += std::abs(left) > 64 || std::abs(right) > 64;
    }
    return count;
  }
  // Share of the frames in [from, to) that are clearly not silent.
  double Loudness(std::size_t from, std::size_t to) const {
    const Count count = Frames(from, to);
    return count.frames ? static_cast<double>(count.loud) / count.frames : 0;
  }
  // Stops and proves that the device is let go: the driver writes no more than what was mixed
  // before the stop.
  void ExpectSilenceAfterStop() {
    sound_->Stop();
    ExpectDeviceClosed();
  }
  void ExpectDeviceClosed() {
    EXPECT_FALSE(sound_->DeviceOpen());
    const std::size_t stoppedAt = Written();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_LE(Written(), stoppedAt + kSlack) << "the device still runs";
  }

  void ExpectPlaysRepeatsAndStops(const std::string& path, double seconds) {
    sound_->PlayFile(path, -1);
    // Measured after the call: decoding starts (the synthesiser loads its sounds) meanwhile.
    const std::size_t start = Written();
    const std::size_t length = static_cast<std::size_t>(seconds * kBytesPerSecond);
    WaitFor(start + 4 * length);
    EXPECT_GT(Loudness(start, start + length), 0.3);
    // Two whole lengths later it still sounds: it repeated.
    EXPECT_GT(Loudness(start + 2 * length, start + 4 * length), 0.3);
    ExpectSilenceAfterStop();
  }

  TempDir temp_{"mosuo-sound"};
  std::string dir_ = temp_.Path();
  std::string output_;
  std::unique_ptr<SdlSound> sound_ = std::make_unique<SdlSound>();
};

// Music files play, repeat past their own length and stop.
TEST_F(SdlSoundTest, MusicFilesPlayRepeatAndStop) {
  const double seconds = 0.5;
  struct Case {
    const char* name;
    std::string path;
  };
  const Case cases[] = {{"WAV file", Write("tone.wav", Wave(seconds))},
                        {"MIDI file", Write("tone.mid", Midi(seconds))}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectPlaysRepeatsAndStops(c.path, seconds);
  }
}

TEST_F(SdlSoundTest, AnMp3FilePlaysRepeatsAndStops) {
  const std::string mp3 = Mp3(0.5);
  if (mp3.empty()) GTEST_SKIP() << "no MP3 encoder to make the file (libmp3lame-dev)";
  ExpectPlaysRepeatsAndStops(Write("tone.mp3", mp3), 0.5);
}

TEST_F(SdlSoundTest, TheDefaultTuneSoundsFromMemory) {
  auto tune = files::ReadWhole(MOSUO_DEFAULT_TUNE);
  ASSERT_TRUE(tune.has_value());
  sound_->PlayBytes(*tune, true);
  const std::size_t start = Written();
  WaitFor(start + 3 * kBytesPerSecond);
  EXPECT_GT(Loudness(start + kBytesPerSecond, start + 3 * kBytesPerSecond), 0.5);
  ExpectSilenceAfterStop();
  // Stopping let the synthesiser and the device go: switched on again, the tune sounds again
  // (the driver starts its file anew).
  sound_->PlayBytes(*tune, true);
  const std::size_t again = Written();
  WaitFor(again + 3 * kBytesPerSecond);
  EXPECT_GT(Loudness(again + kBytesPerSecond, again + 3 * kBytesPerSecond), 0.5);
  ExpectSilenceAfterStop();
}

// The click has its own channel: clicking while music plays does not cut the music.
TEST_F(SdlSoundTest, AKeyClickLeavesTheMusicPlaying) {
  auto click = files::ReadWhole(MOSUO_KEY_CLICK);
  ASSERT_TRUE(click.has_value());
  sound_->PlayFile(Write("tone.wav", Wave(0.3)), -1);
  WaitFor(kBytesPerSecond / 2);
  for (int i = 0; i < 5; ++i) {
    sound_->PlayBytes(*click, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  const std::size_t clicked = Written();
  WaitFor(clicked + kBytesPerSecond);
  EXPECT_GT(Loudness(clicked + kBytesPerSecond / 2, clicked + kBytesPerSecond), 0.5);
  ExpectSilenceAfterStop();
}

// After a test the device rests unless music plays; the next click opens it again and is heard.
TEST_F(SdlSoundTest, TheDeviceRestsBetweenTestsButNotUnderMusic) {
  auto click = files::ReadWhole(MOSUO_KEY_CLICK);
  ASSERT_TRUE(click.has_value());
  sound_->PlayBytes(*click, false);
  WaitFor(kBytesPerSecond / 4);
  sound_->Rest();
  ExpectDeviceClosed();

  sound_->PlayBytes(*click, false);
  EXPECT_TRUE(sound_->DeviceOpen());
  WaitFor(kBytesPerSecond / 4);
  EXPECT_GT(Loudness(0, kBytesPerSecond / 4), 0.02) << "the click after a rest is not heard";

  sound_->PlayFile(Write("tone.wav", Wave(0.3)), -1);
  sound_->Rest();
  EXPECT_TRUE(sound_->DeviceOpen());
  const std::size_t rested = Written();
  WaitFor(rested + kBytesPerSecond / 2);
  EXPECT_GT(Loudness(rested + kSlack, rested + kBytesPerSecond / 2), 0.3) << "the music stopped";
  ExpectSilenceAfterStop();
}

// A click alone is heard too.
TEST_F(SdlSoundTest, AClipFromMemoryIsReallyPlayed) {
  auto click = files::ReadWhole(MOSUO_KEY_CLICK);
  ASSERT_TRUE(click.has_value());
  sound_->PlayBytes(*click, false);
  WaitFor(kBytesPerSecond / 4);
  EXPECT_GT(Loudness(0, kBytesPerSecond / 4), 0.02);
}

TEST_F(SdlSoundTest, AFileThatCannotBeDecodedIsSilentAndReported) {
  const std::string bad = Write("bad.mp3", std::string(4000, 'x'));
  ::testing::internal::CaptureStderr();
  sound_->PlayFile(bad, -1);
  sound_->PlayFile(dir_ + "/missing.mid", -1);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("cannot play " + bad), std::string::npos) << said;
  EXPECT_NE(said.find("missing.mid"), std::string::npos) << said;
  WaitFor(kBytesPerSecond / 2);
  EXPECT_EQ(Loudness(0, Written()), 0.0);
}

// The disk driver makes its file when the device opens: none before the first sound.
TEST_F(SdlSoundTest, NothingPlayedIsNothingOpened) {
  SdlSound sound;
  sound.Stop();  // before any play: no device, no crash
  sound.PlayBytes("", false);
  EXPECT_FALSE(files::Exists(output_));
  sound.Prepare();
  EXPECT_TRUE(files::Exists(output_));
}

// Clicks need no music libraries: they play without loading them, and a tune that stops takes
// them out of the process again.
TEST_F(SdlSoundTest, TheMusicLibrariesComeWithMusicAndGoWithIt) {
  auto click = files::ReadWhole(MOSUO_KEY_CLICK);
  auto tune = files::ReadWhole(MOSUO_DEFAULT_TUNE);
  ASSERT_TRUE(click.has_value() && tune.has_value());
  sound_->PlayBytes(*click, false);
  WaitFor(kBytesPerSecond / 4);
  EXPECT_GT(Loudness(0, kBytesPerSecond / 4), 0.02) << "the click is not heard";
  EXPECT_FALSE(sound_->MixerLoaded());
  EXPECT_FALSE(MixerInProcess());

  sound_->PlayBytes(*tune, true);
  EXPECT_TRUE(MixerInProcess());
  const std::size_t start = Written();
  WaitFor(start + 2 * kBytesPerSecond);
  EXPECT_GT(Loudness(start + kBytesPerSecond, start + 2 * kBytesPerSecond), 0.5);
  ExpectSilenceAfterStop();
  EXPECT_FALSE(sound_->MixerLoaded());
  EXPECT_FALSE(MixerInProcess()) << "the music libraries stayed after the music stopped";

  // Clicks after the music are heard on a device of their own again.
  sound_->PlayBytes(*click, false);
  EXPECT_TRUE(sound_->DeviceOpen());
  WaitFor(kBytesPerSecond / 4);
  EXPECT_GT(Loudness(0, kBytesPerSecond / 4), 0.02) << "the click after the music is not heard";
  EXPECT_FALSE(MixerInProcess());
}

// A clip in another format than the device's (mono, 22,050 Hz) lasts as long as it should: it is
// converted, not played at the wrong speed. A repeating clip goes on until it is stopped.
TEST_F(SdlSoundTest, AClipKeepsItsLengthAndRepeatsWhenAsked) {
  const std::string wave = Wave(0.4);
  sound_->PlayBytes(wave, false);
  WaitFor(kBytesPerSecond);
  const double seconds = static_cast<double>(Frames(0, Written()).loud) / 44100;
  EXPECT_NEAR(seconds, 0.4, 0.04);
  sound_->Stop();

  sound_->PlayBytes(wave, true);
  const std::size_t start = Written();
  WaitFor(start + 2 * kBytesPerSecond);
  EXPECT_GT(Loudness(start + kBytesPerSecond, start + 2 * kBytesPerSecond), 0.9);
  ExpectSilenceAfterStop();
}

}  // namespace

namespace {

// The clicks' own mixing gives exactly what SDL's mixing at full volume gives, at the range's
// ends too, for any odd length.
TEST(SdlSoundMixing, AddingSamplesMatchesTheLibrarysMix) {
  void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW);
  ASSERT_NE(sdl, nullptr);
  using Mix = void (*)(std::uint8_t*, const std::uint8_t*, std::uint16_t, std::uint32_t, int);
  auto mix = reinterpret_cast<Mix>(dlsym(sdl, "SDL_MixAudioFormat"));
  ASSERT_NE(mix, nullptr);
  std::vector<std::int16_t> stream = {32767, -32768, 20000, -20000, 0, 123, 32767, -1, 1, 16384};
  std::vector<std::int16_t> clip = {1, -1, 20000, -20000, 0, -456, 32767, -32768, 32767, 16384};
  std::uint32_t seed = 5;
  for (int i = 0; i < 1000; ++i) {
    seed = seed * 1103515245u + 12345u;
    stream.push_back(static_cast<std::int16_t>(seed >> 8));
    clip.push_back(static_cast<std::int16_t>(seed >> 16));
  }
  for (std::uint32_t bytes : {0u, 2u, 7u, 20u, static_cast<std::uint32_t>(stream.size() * 2)}) {
    std::vector<std::int16_t> ours = stream, theirs = stream;
    SdlSound::AddSamples(reinterpret_cast<std::uint8_t*>(ours.data()),
                         reinterpret_cast<const std::uint8_t*>(clip.data()), bytes);
    mix(reinterpret_cast<std::uint8_t*>(theirs.data()),
        reinterpret_cast<const std::uint8_t*>(clip.data()), 0x8010 /* AUDIO_S16LSB */, bytes,
        128 /* SDL_MIX_MAXVOLUME */);
    EXPECT_EQ(ours, theirs) << bytes << " bytes";
  }
  dlclose(sdl);
}

}  // namespace
