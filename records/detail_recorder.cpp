/*
 * Turns the stream of typing events into one CharDetail per character. Key presses queue up in
 * pending_, a commit announces how many characters will follow, and CharacterTyped then takes the
 * queued keys and works out the times. All times are measured from lastCountedMs_, which
 * BeginTest, each typed character and each removal move to the present.
 */
#include "records/detail_recorder.h"

namespace records {

DetailRecorder::DetailRecorder(const Clock& clock) : clock_(clock) {}

void DetailRecorder::BeginTest() {
  chars_.clear();
  chars_.reserve(1024);
  pending_.clear();
  pending_.reserve(16);
  commitCode_.clear();
  commitLeft_ = commitChars_ = 0;
  keepLastKey_ = false;
  lastCountedMs_ = clock_.TickMs();
}

std::vector<CharDetail> DetailRecorder::TakeChars() {
  std::vector<CharDetail> taken = std::move(chars_);
  chars_.clear();
  pending_.clear();
  commitLeft_ = 0;
  return taken;
}

void DetailRecorder::KeyPressed(int ch) {
  // A commit whose characters never arrived (the box refused them) ends with the next key.
  commitLeft_ = 0;
  keepLastKey_ = false;
  pending_.push_back({static_cast<char>(ch & 0xFF), clock_.TickMs()});
}

void DetailRecorder::CodeCommitted(std::string_view code, std::string_view text,
                                   bool takenByNextKey) {
  // Two bytes make one character, so a text of 6 bytes announces 3.
  const int n = static_cast<int>(text.size() / 2);
  if (n == 0) return;  // nothing inserted: the keys count towards the next character
  commitCode_.assign(code);
  commitChars_ = commitLeft_ = n;
  keepLastKey_ = takenByNextKey;
}

void DetailRecorder::CharacterTyped(std::string_view typed, std::string_view expected, bool right) {
  const std::int64_t now = clock_.TickMs();
  CharDetail& c = chars_.emplace_back();
  c.expected.assign(expected);
  c.typed.assign(typed);
  c.right = right;
  std::size_t used = pending_.size();
  if (commitLeft_ > 0) {
    const bool first = commitLeft_ == commitChars_;
    if (first) {
      c.code = commitCode_;
      c.wordChars = commitChars_;
      // With three keys queued, the first two go to this character and the third stays queued for
      // the next.
      if (keepLastKey_ && used > 0) --used;
    } else {
      c.wordChars = 0;
      // Later characters of a commit take no keys; a word of two gets wordChars 2, then 0.
      used = 0;
    }
    if (--commitLeft_ == 0) keepLastKey_ = false;
  }
  if (used > 0) {
    const std::int64_t first = pending_.front().tick;
    c.keys.reserve(used);
    c.keyMs.reserve(used);
    std::int64_t previous = lastCountedMs_;
    // Counted from 1000, keys at 1200 and 1280 and a character at 1300 give keyMs 200 and 80,
    // recall 200 and execution 100.
    for (std::size_t i = 0; i < used; ++i) {
      c.keys += pending_[i].ch;
      c.keyMs.push_back(static_cast<std::int32_t>(pending_[i].tick - previous));
      previous = pending_[i].tick;
    }
    c.recallMs = first - lastCountedMs_;
    c.executionMs = now - first;
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(used));
  } else if (c.wordChars != 0) {
    c.recallMs = now - lastCountedMs_;
  }
  lastCountedMs_ = now;
}

// The entry already in chars_ stays, so a corrected mistake remains in the detail.
void DetailRecorder::CharacterRemoved() {
  // The Backspace and the time spent correcting belong to no character.
  pending_.clear();
  commitLeft_ = 0;
  keepLastKey_ = false;
  lastCountedMs_ = clock_.TickMs();
}

}  // namespace records
