#pragma once
// The background music: the "音乐" switch, the music choice, and the one stop for every sound.
// The choice is "默认" for the built-in tune or the path of a WAV, MIDI or MP3 file (GBK).

#include <functional>
#include <string>
#include <string_view>

#include "platform/sound.h"

class Music {
 public:
  // Which player a choice goes to.
  enum class Route { DefaultTune, Mp3Player, SoundPlayer };

  // defaultTune gives the built-in tune's bytes; it is asked only when the tune first plays.
  // onSwitch runs after every change of the switch, so the menu's check mark can follow it.
  Music(Sound& sound, std::function<const std::string&()> defaultTune,
        std::function<void(bool on)> onSwitch = {});

  bool On() const { return on_; }
  const std::string& File() const { return file_; }
  void SetFile(std::string choice) { file_ = std::move(choice); }

  // Off: switch off and stop. On: switch on and play the choice (nothing is stopped first).
  void Toggle();
  // Sets the switch without playing or stopping anything.
  void SetOn(bool on);
  // Plays the choice, repeating without end.
  void Play(std::string_view choice);
  // Stops every sound, the key click included; the switch stays as it is.
  void Stop();

  static bool IsDefault(std::string_view choice);
  // "默认" is the built-in tune; a choice whose last character is "3" (".MP3", ".mp3") goes to
  // the MP3 player; anything else (".Mid", ".Wav") to the sound player.
  static Route RouteOf(std::string_view choice);

 private:
  Sound& sound_;
  std::function<const std::string&()> defaultTune_;
  std::function<void(bool)> onSwitch_;
  bool on_ = false;
  std::string file_;
};
