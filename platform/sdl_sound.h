#pragma once
// Sound through SDL2. Key clicks need no more than SDL itself: the clip is decoded once and mixed
// into the device by a small callback. Music needs SDL2_mixer and, for MIDI, its synthesiser: the
// mixer and its decoder libraries are loaded when a tune starts and unloaded again when music
// stops, so a session without music never carries them.
// The audio device opens on the first sound, not at start-up, and closes again whenever nothing
// plays and nothing is expected (after Stop and Rest): an open device keeps a thread mixing
// silence all the time.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

class SdlSound final : public Sound {
 public:
  SdlSound() = default;
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  void PlayBytes(const std::string& bytes, bool loop) override;
  void PlayFile(const std::string& path, int repeat) override;
  void Stop() override;
  void Prepare() override;
  void Rest() override;

  // Whether an audio device is open now.
  bool DeviceOpen() const { return clickDevice_ != 0 || mixerDeviceOpen_; }
  // Whether the music libraries are loaded now.
  bool MixerLoaded() const { return mixer_ != nullptr; }
  // Whether a tune plays now: not before one started, nor after its last repeat or a stop.
  bool MusicPlaying() const;
  // Whether no tune can play here at all: no audio device, or no mixer library.
  bool MusicUnavailable() const { return failed_ || mixerFailed_; }

  // Adds `bytes` of native 16-bit samples from clip to stream, each sum held to the 16-bit range:
  // what SDL's mixing at full volume does for this format, eight samples at a time.
  static void AddSamples(std::uint8_t* stream, const std::uint8_t* clip, std::uint32_t bytes);

  // Clips sounding at once; a click beyond them is dropped, as a full mixer drops it.
  static constexpr int kVoices = 8;

 private:
  struct Mixer;
  struct Voice {
    std::uint32_t at = 0;
    bool playing = false;
    bool loop = false;
  };

  bool InitAudio();
  bool OpenClickDevice();
  void CloseClickDevice();
  bool DecodeClip(const std::string& bytes);
  void PlayClip(const std::string& bytes, bool loop);
  bool EnsureMixer();
  bool OpenMixerDevice();
  void ReleaseMixer();
  void FreeMusic();
  void ReportUnopened();
  static void MixVoices(void* self, std::uint8_t* stream, int length);

  bool audioInit_ = false;
  bool failed_ = false;       // no audio at all: SDL missing or the device does not open
  bool mixerFailed_ = false;  // no music: the mixer library is missing

  // Clicks on a device of their own while no music is loaded.
  std::uint32_t clickDevice_ = 0;
  std::uint16_t deviceFormat_ = 0;
  std::uint8_t deviceSilence_ = 0;
  const std::string* clipSource_ = nullptr;
  std::vector<std::uint8_t> clip_;  // in the device's format
  std::array<Voice, kVoices> voices_{};

  // Music, and clicks while music is loaded, through the mixer.
  Mixer* mixer_ = nullptr;
  bool mixerDeviceOpen_ = false;
  Mix_Music* music_ = nullptr;
  std::string musicBytes_;  // memory that a music object reads from must outlive it
  const std::string* mixerClipSource_ = nullptr;
  Mix_Chunk* mixerClip_ = nullptr;
};
