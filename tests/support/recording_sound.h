#pragma once
// A sound service that writes what it is asked to do into a shared log, so a test can check the
// order of stops and plays among the other steps.

#include <string>
#include <vector>

#include "platform/sound.h"

class RecordingSound : public Sound {
 public:
  explicit RecordingSound(std::vector<std::string>& log) : log_(log) {}
  // "tune" for a MIDI file in memory, "click" for a WAV clip; "loop" when repeating.
  void PlayBytes(const std::string& bytes, bool loop) override {
    const std::string kind = bytes.compare(0, 4, "MThd") == 0   ? "tune"
                             : bytes.compare(0, 4, "RIFF") == 0 ? "click"
                                                                : "bytes?";
    log_.push_back("play " + kind + (loop ? " loop" : ""));
  }
  void PlayFile(const std::string& path, int repeat) override {
    log_.push_back("play " + path + " " + std::to_string(repeat));
  }
  void Stop() override { log_.push_back("stop"); }

 private:
  std::vector<std::string>& log_;
};
