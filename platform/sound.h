#pragma once
// Sound output: one small interface so the rest of the program never sees the audio library.

#include <string>

class Sound {
 public:
  virtual ~Sound() = default;
  // A WAV or MIDI file held in memory, once or repeating without end.
  virtual void PlayBytes(const std::string& bytes, bool loop) = 0;
  // A WAV, MIDI or MP3 file; repeat is the number of plays, -1 for without end.
  virtual void PlayFile(const std::string& path, int repeat) = 0;
  // Stops whatever plays, and lets the device go.
  virtual void Stop() = 0;
  // Gets the device ready ahead of a sound that must come without delay (the first key click).
  virtual void Prepare() {}
  // Nothing more is expected for a while (a test has ended): unless music plays, the device may
  // be let go so that an idle program does no audio work. The next sound opens it again.
  virtual void Rest() {}
};
