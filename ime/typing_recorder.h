#pragma once
// What the typing run and the input method tell the per-test detail while a test runs. Every call
// happens on a keystroke, so an implementation only notes the event; the work is done when the
// test is saved. Texts are GBK.

#include <string_view>

class TypingRecorder {
 public:
  virtual ~TypingRecorder() = default;
  // A character reached the input box's filter (a code letter, a selection key, a Backspace …).
  virtual void KeyPressed(int ch) = 0;
  // The input method commits text typed as code. takenByNextKey: the commit was forced by a key
  // already reported that starts the next character (a fifth letter after a pending four-letter
  // code, or punctuation after it).
  virtual void CodeCommitted(std::string_view code, std::string_view text, bool takenByNextKey) = 0;
  // The comparison counted one character: what was typed, the whole character of the text where it
  // landed (a letter typed over half of a double-byte character gets all of it), and whether the
  // comparison took it as right.
  virtual void CharacterTyped(std::string_view typed, std::string_view expected, bool right) = 0;
  // A Backspace took a counted character back.
  virtual void CharacterRemoved() = 0;
};
