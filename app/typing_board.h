#pragma once
// The page being typed: the seven test lines on one canvas, the typed text on the other, and the
// comparison of every change of the hidden input box with the text at the typing position.

#include <QPoint>
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "app/text_pages.h"
#include "platform/canvas.h"

class TypingRecorder;

// The hidden edit box as the board sees it. SetText raises the change notification synchronously,
// which calls back into CompareInput.
class InputBoxPort {
 public:
  virtual ~InputBoxPort() = default;
  virtual const std::string& Text() const = 0;
  virtual std::size_t MaxLength() const = 0;
  virtual void SetMaxLength(std::size_t bytes) = 0;
  virtual void SetText(std::string_view gbk) = 0;
  virtual void CaretToEnd() = 0;  // raises no notification
};

// Where the moving pieces stand, in window coordinates.
struct BoardLayout {
  QPoint caret;      // typingCaret
  QPoint marker;     // nextCharMarker
  int markerWidth;   // 8 or 16
  int inputTop;      // inputBox
  int statusBarTop;  // imeStatusBar
};

struct BoardColors {
  Rgb displayText, correctText, correctBack, errorBack, typedText;
};

class TypingBoard {
 public:
  // Window positions of the two canvases; the input box shares the typed canvas's left edge.
  TypingBoard(Canvas& testTextBox, Canvas& typedTextBox, InputBoxPort& inputBox, QPoint testOrigin,
              QPoint typedOrigin);

  void SetColors(const BoardColors& colors) { colors_ = colors; }
  const BoardColors& Colors() const { return colors_; }

  // Shows a new page and resets the page state; the input box is emptied last.
  void LoadPage(const PageLines& lines);
  // Handler of every change of the input box.
  void CompareInput();
  // Backspace in an empty box past the first line: the previous line is typed on again.
  void ReopenPreviousLine();
  // Back to the start position without a page (start and end of a test, skin changes).
  void ResetPosition() { typingColumn_ = typingLine_ = 0; }

  // Called when the seventh line is complete; the owner loads the next page.
  void SetOnPageEnd(std::function<void()> f) { onPageEnd_ = std::move(f); }
  // Called after each processed change with the new places and count.
  void SetOnMoved(std::function<void()> f) { onMoved_ = std::move(f); }
  // Told of every counted and every removed character; null: nobody listens.
  void SetRecorder(TypingRecorder* recorder) { recorder_ = recorder; }

  BoardLayout Layout() const;
  int TypingColumn() const { return typingColumn_; }
  int TypingLine() const { return typingLine_; }
  const std::string& CurrentLine() const { return currentLine_; }  // currentLineBox
  const PageLines& TestLines() const { return testLines_; }
  const PageLines& TypedLines() const { return typedLines_; }
  int TypedCount() const { return typedCount_; }
  int CorrectCount() const { return correctCount_; }
  void ResetCounts() { typedCount_ = correctCount_ = 0; }
  void SetInputTail(std::string tail) { inputTail_ = std::move(tail); }
  std::size_t LastInputLength() const { return lastInputLength_; }
  int InputTop() const { return inputTop_; }

 private:
  void RemoveTyped(std::size_t n);
  // Returns false when the change completed the page and a new page has taken over.
  bool AddTyped(std::string_view added);
  void DrawRight(std::string_view typed, std::string_view expected);
  void DrawWrong(std::string_view typed, int width);
  bool CompleteLine();
  // The two canvases' geometry, in pixels.
  static constexpr int kCell = Canvas::kCellWidth;       // one byte of text across
  static constexpr int kTestLine = Canvas::kLineHeight;  // a test line, top to top
  static constexpr int kTypedLine = 17;       // a typed line, and the input box's step down a line
  static constexpr int kTextLeft = 3;         // text starts this far in on both canvases
  static constexpr int kTestTop = 2;          // the first test line starts this far down
  static constexpr int kUnderline = 17;       // a wrong character's underline, below its line's top
  static constexpr int kUnderlineClear = 20;  // wide enough to clear the underline of one character
  static constexpr int kTypedClear = 49;  // cleared behind a removed typed character, to the right
  static constexpr int kStatusBarAbove = 43;  // on the last line the status bar sits this far above

  QPoint TestCell() const {
    return {kTextLeft + kCell * typingColumn_, kTestTop + kTestLine * typingLine_};
  }
  QPoint TypedCell() const { return {kTextLeft + kCell * typingColumn_, kTypedLine * typingLine_}; }

  Canvas& test_;
  Canvas& typed_;
  InputBoxPort& input_;
  QPoint testOrigin_, typedOrigin_;
  BoardColors colors_{};

  PageLines testLines_, typedLines_;
  std::string currentLine_;
  std::string inputTail_;
  int typingColumn_ = 0, typingLine_ = 0;
  std::size_t lastInputLength_ = 0;
  bool suppressInputChange_ = false;
  int typedCount_ = 0, correctCount_ = 0;
  int inputTop_;

  std::function<void()> onPageEnd_, onMoved_;
  TypingRecorder* recorder_ = nullptr;
};
