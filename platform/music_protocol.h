#pragma once
// What the trainer tells its music player process, one message after another on the player's
// standard input: a header line "VERB NUMBER LENGTH\n" and LENGTH bytes after it.
//   tune LOOP n   a tune in memory (the built-in MIDI tune); LOOP 1 repeats it without end
//   file REPEAT n a file's path (UTF-8); REPEAT plays, -1 without end
//   clip LOOP n   a WAV clip (a key click) beside the tune
// The end of the input is the stop: the player lets the device go and ends.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace music_protocol {

enum class Verb { Tune, File, Clip };

// How the player ends. It reports its own failures on standard error, as the trainer would.
enum class PlayerStatus {
  Ended = 0,       // stopped, or the tune played to its end
  Unplayable = 1,  // the tune cannot be played (reported)
  NoMusic = 2,     // no tune can be played here: no device or no mixer (reported)
  BadInput = 3,    // the input is no message (reported)
};

struct Message {
  Verb verb = Verb::Tune;
  int number = 0;
  std::string payload;
  bool operator==(const Message&) const = default;
};

std::string Encode(const Message& message);

// Longest payload taken: a tune in memory is small, and music files go by their path.
inline constexpr std::size_t kMaxPayload = 64u << 20;

// Takes the bytes as they come from the pipe, in pieces of any size.
class Reader {
 public:
  void Feed(std::string_view bytes) { buffer_.append(bytes); }
  // The next whole message; nothing while it is still incomplete or after an error.
  std::optional<Message> Next();
  // Set once the input is not a message at all; the reader then takes nothing more.
  const std::string& Error() const { return error_; }

 private:
  std::string buffer_;
  std::string error_;
};

}  // namespace music_protocol
