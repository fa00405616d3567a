/*
 * Follows the typing of one page and draws it on two canvases. A change of the input box reaches
 * CompareInput(), which compares lengths and passes the difference to AddTyped() or RemoveTyped();
 * a full line goes to CompleteLine(), and the page's last one on to onPageEnd_. Columns count GBK
 * bytes, not characters. Drawing continues at each canvas's write position, which LoadPage() sets
 * first, so it must run before any typing.
 */
#include "app/typing_board.h"

#include "ime/typing_recorder.h"
#include "platform/gbk.h"

namespace {
std::string_view Slice(std::string_view text, std::size_t pos, std::size_t n) {
  return pos >= text.size() ? std::string_view() : text.substr(pos, n);
}

// The whole character of the line that covers column.
std::string_view CharacterAt(std::string_view line, std::size_t column) {
  // A one-byte character may be typed against the second half of a two-byte one. In the bytes 61
  // D6 D0, column 2 gives start 1 and so D6 D0, not D0 alone.
  const std::size_t start = gbk::WholeCharPrefix(line, column);
  return Slice(line, start, gbk::CharWidthAt(line, start));
}
}  // namespace

TypingBoard::TypingBoard(Canvas& testTextBox, Canvas& typedTextBox, InputBoxPort& inputBox,
                         QPoint testOrigin, QPoint typedOrigin)
    : test_(testTextBox),
      typed_(typedTextBox),
      input_(inputBox),
      testOrigin_(testOrigin),
      typedOrigin_(typedOrigin),
      inputTop_(typedOrigin.y()) {}

void TypingBoard::LoadPage(const PageLines& lines) {
  test_.SetTextColor(colors_.displayText);
  test_.SetTextBackground(kNoBackground);
  test_.Erase();
  typed_.Erase();
  typedLines_ = {};
  testLines_ = lines;
  for (int i = 0; i < kPageLines; ++i)
    test_.DrawText(kTextLeft, kTestTop + kTestLine * i, testLines_[i]);
  input_.SetMaxLength(testLines_[0].size());
  inputTop_ = typedOrigin_.y();
  lastInputLength_ = 0;
  typingColumn_ = typingLine_ = 0;
  currentLine_ = testLines_[0];
  test_.SetWritePosition(3, 2);
  typed_.SetWritePosition(3, 0);
  test_.SetTextBackground(colors_.correctBack);
  test_.SetTextColor(colors_.correctText);
  // Not suppressed: with lastInputLength 0 the comparison finds nothing and only places the caret.
  input_.SetText("");
}

// The flag swallows a single notification, so set it just before a SetText() that raises one; left
// standing, it would swallow the user's next change.
void TypingBoard::CompareInput() {
  if (suppressInputChange_) {
    suppressInputChange_ = false;
    return;
  }
  const std::string& text = input_.Text();
  if (text.size() < lastInputLength_) {
    RemoveTyped(lastInputLength_ - text.size());
  } else if (!AddTyped(std::string_view(text).substr(lastInputLength_))) {
    return;
  }
  // Read again because CompleteLine() may have emptied the box: the length is then 0, not that of
  // the finished line.
  lastInputLength_ = input_.Text().size();
  // The caret goes back to the end so the next character is appended; it raises no notification.
  input_.CaretToEnd();
  if (onMoved_) onMoved_();
}

void TypingBoard::RemoveTyped(std::size_t n) {
  test_.SetTextColor(colors_.displayText);
  test_.SetTextBackground(kNoBackground);
  --typedCount_;
  if (recorder_) recorder_->CharacterRemoved();
  // Step back before the lookup: with column 6 and n = 2 the removed character stood at 4, and the
  // expected text is taken from there.
  typingColumn_ -= static_cast<int>(n);
  if (typingColumn_ < 0) typingColumn_ = 0;
  const QPoint testCell = TestCell(), typedCell = TypedCell();
  std::string_view expected = Slice(currentLine_, typingColumn_, n);
  std::string_view tail = inputTail_;
  if (expected.size() == n && tail.size() >= n && tail.substr(tail.size() - n) == expected) {
    // The removed character had been right: the test character looks untyped again.
    test_.EraseRect(testCell.x(), testCell.y(), kCell * static_cast<int>(n), kTestLine);
    test_.DrawText(testCell.x(), testCell.y(), expected);
    --correctCount_;
  }
  // Done for right and wrong characters alike. DrawRight() sets neither the write positions nor
  // the test canvas's colours, so both are put back here for the next character.
  typed_.EraseRect(typedCell.x(), typedCell.y(), kTypedClear, kTypedLine);
  typed_.SetWritePosition(typedCell.x(), typedCell.y());
  test_.EraseRect(testCell.x(), testCell.y() + kUnderline - 1, kUnderlineClear, 2);
  test_.SetWritePosition(testCell.x(), testCell.y());
  test_.SetTextBackground(colors_.correctBack);
  test_.SetTextColor(colors_.correctText);
}

bool TypingBoard::AddTyped(std::string_view added) {
  if (added.empty()) return true;
  // One width for the whole change, taken from its first byte.
  const int w = gbk::IsSingle(added[0]) ? 1 : 2;
  const int d = static_cast<int>(added.size());
  for (int k = 0; k <= d - w; k += w) {
    std::string_view typed = added.substr(k, w);
    std::string_view expected = Slice(currentLine_, typingColumn_, w);
    if (typed == expected) {
      DrawRight(typed, expected);
    } else {
      DrawWrong(typed, w);
    }
    ++typedCount_;
    if (recorder_)
      recorder_->CharacterTyped(typed, CharacterAt(currentLine_, typingColumn_), typed == expected);
    // On a 52-byte line a two-byte character at column 50 is the last. The loop ends with the
    // line, and the rest of the change is dropped. As an int the limit can go below 0, so an empty
    // line is complete at once.
    if (typingColumn_ >= static_cast<int>(input_.MaxLength()) - w) return CompleteLine();
    typingColumn_ += w;
  }
  return true;
}

void TypingBoard::DrawRight(std::string_view typed, std::string_view expected) {
  typed_.SetTextColor(colors_.typedText);
  typed_.Write(typed);
  test_.Write(expected);
  ++correctCount_;
}

void TypingBoard::DrawWrong(std::string_view typed, int w) {
  typed_.SetTextColor(colors_.typedText);
  typed_.SetTextBackground(colors_.errorBack);
  typed_.Write(typed);
  typed_.SetTextBackground(kNoBackground);
  const int c = typingColumn_, y = TestCell().y() + kUnderline;
  test_.SetPen(colors_.errorBack);
  // For w = 2 at column 4 the line runs under cells 4 and 5. Nothing is written on the test canvas
  // here, so its write position is moved past them by hand.
  test_.DrawLine(kTextLeft + 1 + kCell * c, y, kTextLeft + kCell * (c + w), y);
  test_.SetWritePosition(kTextLeft + kCell * (c + w), TestCell().y());
}

bool TypingBoard::CompleteLine() {
  typedLines_[typingLine_] = input_.Text();
  suppressInputChange_ = true;
  input_.SetText("");
  typingColumn_ = 0;
  if (typingLine_ == kPageLines - 1) {
    if (onPageEnd_) onPageEnd_();
    // False keeps CompareInput() from touching the state, since onPageEnd_ may already have loaded
    // another page.
    return false;
  }
  ++typingLine_;
  currentLine_ = testLines_[typingLine_];
  input_.SetMaxLength(currentLine_.size());
  inputTop_ += kTypedLine;
  typed_.SetWritePosition(kTextLeft, kTypedLine * typingLine_);
  test_.SetWritePosition(kTextLeft, kTestTop + kTestLine * typingLine_);
  return true;
}

// Goes back only from an empty line. The counts stay, as the restored characters were counted when
// typed; the last length becomes that of the restored text, so that deleting from it reaches
// RemoveTyped().
void TypingBoard::ReopenPreviousLine() {
  if (typingLine_ == 0 || !input_.Text().empty()) return;
  const int previous = typingLine_ - 1;
  suppressInputChange_ = true;  // restoring is not typing
  input_.SetMaxLength(testLines_[previous].size());
  input_.SetText(typedLines_[previous]);
  lastInputLength_ = input_.Text().size();
  currentLine_ = testLines_[previous];
  typingLine_ = previous;
  typingColumn_ = static_cast<int>(lastInputLength_);
  inputTop_ -= kTypedLine;
  input_.CaretToEnd();
}

BoardLayout TypingBoard::Layout() const {
  BoardLayout layout;
  // The caret stands one pixel into the typed cell; the marker just below the test cell.
  layout.caret = typedOrigin_ + TypedCell() + QPoint(1, 1);
  layout.marker = testOrigin_ + TestCell() + QPoint(0, Canvas::kCellHeight);
  // Past the end of the line there is no character to measure, and the marker is one cell wide.
  std::size_t c = static_cast<std::size_t>(typingColumn_);
  layout.markerWidth =
      c >= currentLine_.size() || gbk::IsSingle(currentLine_[c]) ? kCell : 2 * kCell;
  layout.inputTop = inputTop_;
  layout.statusBarTop =
      typingLine_ == kPageLines - 1 ? inputTop_ - kStatusBarAbove : inputTop_ + kTypedLine;
  return layout;
}
