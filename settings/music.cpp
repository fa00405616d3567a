#include "settings/music.h"

#include "platform/gbk.h"

namespace {
// GBK "默认".
constexpr std::string_view kDefaultChoice = "\xC4\xAC\xC8\xCF";
}  // namespace

Music::Music(Sound& sound, std::function<const std::string&()> defaultTune,
             std::function<void(bool)> onSwitch)
    : sound_(sound), defaultTune_(std::move(defaultTune)), onSwitch_(std::move(onSwitch)) {}

bool Music::IsDefault(std::string_view choice) {
  return choice == kDefaultChoice;
}

Music::Route Music::RouteOf(std::string_view choice) {
  if (IsDefault(choice)) return Route::DefaultTune;
  // A trail byte of GBK is never below 0x40, so a final "3" is always a character of its own.
  if (!choice.empty() && choice.back() == '3') return Route::Mp3Player;
  return Route::SoundPlayer;
}

void Music::SetOn(bool on) {
  on_ = on;
  if (onSwitch_) onSwitch_(on_);
}

void Music::Toggle() {
  if (on_) {
    SetOn(false);
    Stop();
  } else {
    SetOn(true);
    Play(file_);
  }
}

void Music::Play(std::string_view choice) {
  switch (RouteOf(choice)) {
    case Route::DefaultTune:
      if (defaultTune_) sound_.PlayBytes(defaultTune_(), true);
      return;
    case Route::Mp3Player:    // repeat count -1: without end
    case Route::SoundPlayer:  // repeating
      // Both are the mixer's music stream, so a key click never cuts them off.
      sound_.PlayFile(gbk::ToUtf8(choice), -1);
      return;
  }
}

void Music::Stop() {
  sound_.Stop();
}
