#pragma once
// Collects the detail of the running test in memory. Each call only notes a tick and a few bytes;
// nothing is written until the test is saved.

#include <string>
#include <vector>

#include "ime/typing_recorder.h"
#include "platform/clock.h"
#include "records/test_detail.h"

namespace records {

class DetailRecorder final : public TypingRecorder {
 public:
  explicit DetailRecorder(const Clock& clock);

  // A test starts: what was noted before is dropped; recall counts from now.
  void BeginTest();
  // The characters noted since BeginTest, in order; the recorder starts empty again.
  std::vector<CharDetail> TakeChars();
  const std::vector<CharDetail>& Chars() const { return chars_; }

  void KeyPressed(int ch) override;
  void CodeCommitted(std::string_view code, std::string_view text, bool takenByNextKey) override;
  void CharacterTyped(std::string_view typed, std::string_view expected, bool right) override;
  void CharacterRemoved() override;

 private:
  struct Key {
    char ch;
    std::int64_t tick;
  };

  const Clock& clock_;
  std::vector<CharDetail> chars_;
  std::vector<Key> pending_;  // keys since the last counted character
  std::int64_t lastCountedMs_ = 0;
  std::string commitCode_;  // code of the commit whose characters are being counted
  int commitLeft_ = 0;      // its characters not yet counted
  int commitChars_ = 0;
  bool keepLastKey_ = false;  // the last pending key belongs to the next character
};

}  // namespace records
