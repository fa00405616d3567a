#pragma once
// Sound through SDL2_mixer. The audio device is opened on the first play, not at start-up, and
// closed again whenever nothing plays and nothing is expected (after Stop and Rest): an open
// device keeps a thread mixing silence all the time.

#include <string>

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
  void Prepare() override { EnsureOpen(); }
  void Rest() override;

  // Whether the audio device is open now.
  bool DeviceOpen() const { return deviceOpen_; }

 private:
  bool EnsureOpen();
  void CloseDevice();
  void FreeMusic();

  bool opened_ = false;  // the mixer is loaded and set up
  bool deviceOpen_ = false;
  bool failed_ = false;
  Mix_Music* music_ = nullptr;
  std::string musicBytes_;  // memory that a music object reads from must outlive it
  // The most recent in-memory clip, kept while it may still play.
  const std::string* lastClipSource_ = nullptr;
  Mix_Chunk* lastClip_ = nullptr;
};
