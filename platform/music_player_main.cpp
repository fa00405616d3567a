// The music player "mosuo-music": a process of its own that the trainer starts for a tune, so
// that the mixer, the synthesiser and their forty-odd libraries never come into the trainer's
// process. It takes the trainer's messages (platform/music_protocol.h) on standard input and
// ends when the input ends, when the tune has played to its end, or with the trainer.

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/music_protocol.h"
#include "platform/sdl_sound.h"

namespace {

using music_protocol::PlayerStatus;

volatile sig_atomic_t stopAsked = 0;
void AskStop(int) {
  stopAsked = 1;
}

// A failed tune leaves nothing playing: say why the player ends (it has reported the tune).
int AfterTune(const SdlSound& sound) {
  if (sound.MusicPlaying()) return -1;
  return static_cast<int>(sound.MusicUnavailable() ? PlayerStatus::NoMusic
                                                   : PlayerStatus::Unplayable);
}

int Play(SdlSound& sound) {
  music_protocol::Reader reader;
  // The clip the mixer has loaded is known by its address: a different clip gets a new string.
  std::unique_ptr<std::string> clip;
  bool tuneAsked = false;
  char buffer[1 << 16];
  for (;;) {
    if (stopAsked) return static_cast<int>(PlayerStatus::Ended);
    pollfd input{STDIN_FILENO, POLLIN, 0};
    // Woken now and then to see whether the tune has ended.
    const int ready = ::poll(&input, 1, 250);
    if (ready < 0 && errno != EINTR) return static_cast<int>(PlayerStatus::Ended);
    if (ready > 0) {
      const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return static_cast<int>(PlayerStatus::Ended);  // the stop
      reader.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
      while (auto message = reader.Next()) {
        const bool loop = message->number != 0;
        switch (message->verb) {
          case music_protocol::Verb::Tune:
            sound.PlayBytes(message->payload, loop);  // the mixer keeps its own copy
            tuneAsked = true;
            break;
          case music_protocol::Verb::File:
            sound.PlayFile(message->payload, message->number);
            tuneAsked = true;
            break;
          case music_protocol::Verb::Clip:
            if (!clip || *clip != message->payload)
              clip = std::make_unique<std::string>(std::move(message->payload));
            sound.PlayBytes(*clip, loop);
            break;
        }
        if (tuneAsked)
          if (const int status = AfterTune(sound); status >= 0) return status;
      }
      if (!reader.Error().empty()) {
        std::fprintf(stderr, "mosuo: cannot play music: the music player was sent %s\n",
                     reader.Error().c_str());
        return static_cast<int>(PlayerStatus::BadInput);
      }
    }
    if (tuneAsked && !sound.MusicPlaying()) return static_cast<int>(PlayerStatus::Ended);
  }
}

}  // namespace

int main(int argc, char** argv) {
  pid_t parent = 0;
  if (argc != 2 ||
      std::from_chars(argv[1], argv[1] + std::strlen(argv[1]), parent).ec != std::errc()) {
    std::fprintf(stderr, "mosuo-music: the trainer's music player; it is started by the trainer\n");
    return static_cast<int>(PlayerStatus::BadInput);
  }
  // Nobody would stop the music of a trainer that is gone, also one gone before this line.
  if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent)
    return static_cast<int>(PlayerStatus::Ended);
  // Whatever else the trainer had open (its pipes, its files) stays the trainer's alone.
  ::close_range(3, ~0U, 0);
  // Ctrl+C and a hang-up reach the trainer's whole process group: the trainer decides when its
  // music ends. A plain kill is a stop.
  ::signal(SIGINT, SIG_IGN);
  ::signal(SIGHUP, SIG_IGN);
  struct sigaction stop {};
  stop.sa_handler = AskStop;  // no SA_RESTART: the wait for input returns at once
  ::sigaction(SIGTERM, &stop, nullptr);

  SdlSound sound;
  const int status = Play(sound);
  sound.Stop();  // the device is let go in order
  std::fflush(stderr);
  // The synthesiser's libraries need no tidying on the way out.
  ::_exit(status);
}
