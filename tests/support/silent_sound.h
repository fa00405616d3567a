#pragma once
// Plays nothing; for tests that must not touch an audio device.

#include <string>

#include "platform/sound.h"

class SilentSound final : public Sound {
 public:
  void PlayBytes(const std::string&, bool) override {}
  void PlayFile(const std::string&, int) override {}
  void Stop() override {}
};
