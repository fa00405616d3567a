#pragma once
// Sound with the music in a process of its own. A tune starts the music player (mosuo-music),
// which carries the mixer, the synthesiser and their libraries: they never come into the
// trainer's process, and they leave with the player when the music is switched off or the tune
// ends. The player dies with the trainer.
// Key clicks play in this process while no tune plays. While one plays they go to the player, so
// that one audio device is open at a time, as some hardware takes no second stream.

#include <string>

#include "platform/music_protocol.h"
#include "platform/sound.h"

class QProcess;

class ChildMusicSound final : public Sound {
 public:
  // clicks plays key clicks in this process; player is the music player's path.
  ChildMusicSound(Sound& clicks, std::string player);
  ~ChildMusicSound() override;
  ChildMusicSound(const ChildMusicSound&) = delete;
  ChildMusicSound& operator=(const ChildMusicSound&) = delete;

  void PlayBytes(const std::string& bytes, bool loop) override;
  void PlayFile(const std::string& path, int repeat) override;
  void Stop() override;
  void Prepare() override;
  void Rest() override;

  // The player's process id while one runs, else 0. A player that has ended is noticed here.
  long long PlayerId();

  // How long a stopped player may take to end before it is killed.
  static constexpr int kStopWaitMs = 2000;

 private:
  bool Running();
  bool StartPlayer();
  void Send(const music_protocol::Message& message);
  void EndPlayer();
  void Ended(int code, bool crashed);

  Sound& clicks_;
  std::string player_;
  QProcess* process_ = nullptr;
  bool stopping_ = false;
  bool unavailable_ = false;  // no music here: the player does not start, or has said so
};
