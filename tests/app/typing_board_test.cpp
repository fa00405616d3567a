/*
 * Drives the typing board through an input box without a widget and checks its counts, its layout
 * and the pixels it draws. Each typed or removed character changes the box's text, which makes the
 * board compare it at once with the current line. A completed line empties the box and moves on,
 * and the seventh one calls the page-end handler, which loads the next page. Columns count GBK
 * bytes, 8 pixels each, while the typed and correct counts are in characters.
 */
#include "app/typing_board.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "string_input.h"
#include "tests/support/gbk_text.h"
#include "tests/support/pixels.h"

namespace {

const BoardColors kColors{MakeRgb(221, 238, 255), MakeRgb(0, 0, 128), MakeRgb(252, 240, 224),
                          MakeRgb(189, 0, 0), MakeRgb(255, 221, 255)};

// A board on two canvases, placed in the window at (23, 90) for the test text and (23, 227) for
// the typed text.
class TypingBoardTest : public ::testing::Test {
 protected:
  TypingBoardTest()
      : test_(424, 132), typed_(424, 121), board_(test_, typed_, input_, {23, 90}, {23, 227}) {
    // Must be set before any text changes, since the box calls the board through this pointer on
    // every change.
    input_.board = &board_;
    board_.SetColors(kColors);
    // Runs inside the input that completes the page, so a test has to fill next_ before typing the
    // last character.
    board_.SetOnPageEnd([this] {
      ++pagesLoaded_;
      board_.LoadPage(next_);
    });
  }
  void Load(PageLines lines) { board_.LoadPage(lines); }

  // The board is built from the canvases and the box, so they are declared before it and outlive
  // it.
  Canvas test_, typed_;
  StringInput input_;
  TypingBoard board_;
  PageLines next_{};
  int pagesLoaded_ = 0;
};

TEST_F(TypingBoardTest, AWholeLineTypedRight) {
  Load({"ab" + G("中"), "second", "", "", "", "", ""});
  // The limit is the line's length in bytes: two letters and one two-byte character.
  EXPECT_EQ(input_.max, 4u);
  input_.Type("a");
  input_.Type("b");
  input_.Type(G("中"));
  EXPECT_EQ(board_.TypedCount(), 3);
  EXPECT_EQ(board_.CorrectCount(), 3);
  EXPECT_EQ(input_.text, "");
  EXPECT_EQ(board_.TypingLine(), 1);
  EXPECT_EQ(board_.TypingColumn(), 0);
  EXPECT_EQ(board_.TypedLines()[0], "ab" + G("中"));
  BoardLayout layout = board_.Layout();
  EXPECT_EQ(layout.caret, QPoint(23 + 4, 227 + 18));  // top + 1 + 17 on the second typed line
  EXPECT_EQ(layout.inputTop, 227 + 17);
  EXPECT_EQ(layout.statusBarTop, 227 + 34);
  // The typed characters were redrawn in the correct colours.
  EXPECT_GT(CountPixels(test_, 3, 2, 32, 16, kColors.correctBack), 100);
  EXPECT_GT(CountPixels(test_, 3, 2, 32, 16, kColors.correctText), 10);
  EXPECT_GT(CountPixels(typed_, 3, 0, 32, 16, kColors.typedText), 10);
}

TEST_F(TypingBoardTest, AWrongCharacterAndItsRemoval) {
  Load({"abc", "", "", "", "", "", ""});
  input_.Type("x");
  EXPECT_EQ(board_.TypedCount(), 1);
  EXPECT_EQ(board_.CorrectCount(), 0);
  EXPECT_GT(CountPixels(typed_, 3, 0, 8, 16, kColors.errorBack), 20);
  EXPECT_EQ(test_.PixelAt(4, 19), kColors.errorBack);  // the underline under "a"
  // The character cell spans x 3 to 10, but its underline is still there at 11; both ends are
  // checked.
  EXPECT_EQ(test_.PixelAt(11, 19), kColors.errorBack);
  EXPECT_EQ(CountPixels(test_, 3, 2, 8, 16, kColors.correctBack), 0);
  input_.Backspace();
  EXPECT_EQ(board_.TypedCount(), 0);
  EXPECT_EQ(board_.CorrectCount(), 0);
  EXPECT_EQ(board_.TypingColumn(), 0);
  EXPECT_EQ(CountPixels(typed_, 3, 0, 8, 16, kColors.errorBack), 0);
  // Rows 18 and 19 are where the underline was drawn; removing the character has to clear them
  // too.
  EXPECT_EQ(CountPixels(test_, 3, 18, 20, 2, kColors.errorBack), 0);
}

TEST_F(TypingBoardTest, RemovingARightCharacterRestoresIt) {
  Load({"abc", "", "", "", "", "", ""});
  input_.Type("a");
  input_.Type("b");
  input_.Backspace();
  EXPECT_EQ(board_.TypedCount(), 1);
  EXPECT_EQ(board_.CorrectCount(), 1);
  EXPECT_EQ(board_.TypingColumn(), 1);
  EXPECT_EQ(CountPixels(test_, 11, 2, 8, 16, kColors.correctBack), 0);
  EXPECT_GT(CountPixels(test_, 11, 2, 8, 16, kColors.displayText), 5);
  EXPECT_GT(CountPixels(test_, 3, 2, 8, 16, kColors.correctBack), 20);  // "a" stays right
}

TEST_F(TypingBoardTest, TheSeventhLineLoadsTheNextPage) {
  Load({"a", "b", "c", "d", "e", "f", "g"});
  next_ = {"next", "", "", "", "", "", ""};
  for (const char* c : {"a", "b", "c", "d", "e", "f"}) input_.Type(c);
  EXPECT_EQ(board_.TypingLine(), 6);
  // On the last line the status bar moves from below the input box to above it.
  EXPECT_EQ(board_.Layout().statusBarTop, board_.Layout().inputTop - 43);
  input_.Type("g");
  EXPECT_EQ(pagesLoaded_, 1);
  EXPECT_EQ(board_.TypingLine(), 0);
  EXPECT_EQ(board_.CurrentLine(), "next");
  EXPECT_EQ(board_.Layout().caret, QPoint(27, 228));
  EXPECT_EQ(input_.max, 4u);
  EXPECT_EQ(board_.TypedCount(), 7);  // earlier pages stay counted
}

TEST_F(TypingBoardTest, ReopeningThePreviousLine) {
  Load({"ab", "cd", "ef", "", "", "", ""});
  // The x is wrong but still completes the second line: four typed, three correct.
  for (const char* c : {"a", "b", "c", "x"}) input_.Type(c);
  EXPECT_EQ(board_.TypingLine(), 2);
  board_.ReopenPreviousLine();
  EXPECT_EQ(board_.TypingLine(), 1);
  // Putting the old text back into the box triggers a comparison like typing does, yet the counts
  // must not move.
  EXPECT_EQ(input_.text, "cx");
  EXPECT_EQ(board_.TypingColumn(), 2);
  EXPECT_EQ(board_.TypedCount(), 4);  // the reopening itself is not typing
  // Takes away the wrong x, so the typed count falls and the correct count stays at 3.
  input_.Backspace();
  EXPECT_EQ(board_.TypedCount(), 3);
  EXPECT_EQ(board_.CorrectCount(), 3);
  EXPECT_EQ(board_.Layout().inputTop, 227 + 17);
  input_.Type("d");
  EXPECT_EQ(board_.TypingLine(), 2);
  EXPECT_EQ(board_.CorrectCount(), 4);
}

TEST_F(TypingBoardTest, ReopeningOnTheFirstLineDoesNothing) {
  Load({"ab", "", "", "", "", "", ""});
  board_.ReopenPreviousLine();
  EXPECT_EQ(board_.TypingLine(), 0);
  EXPECT_EQ(board_.TypedCount(), 0);
}

TEST_F(TypingBoardTest, AnEnglishLetterAgainstAChineseCharacterShiftsByOneByte) {
  Load({G("中文"), "", "", "", "", "", ""});
  input_.Type("z");
  // The column moves by the width of what was typed, not of what was expected, so it now stands in
  // the middle of 中 and the characters after it are compared out of step.
  EXPECT_EQ(board_.TypingColumn(), 1);
  EXPECT_EQ(board_.CorrectCount(), 0);
  EXPECT_EQ(board_.Layout().markerWidth, 16);  // byte 1 of 中 is not below 127
  input_.Type(G("中"));                        // compared with the 2nd byte of 中 and 1st of 文
  EXPECT_EQ(board_.TypingColumn(), 3);
  EXPECT_EQ(board_.CorrectCount(), 0);
  EXPECT_EQ(board_.TypedCount(), 2);
}

TEST_F(TypingBoardTest, AWordOfSeveralCharactersIsComparedCharacterByCharacter) {
  Load({G("中文课"), "", "", "", "", "", ""});
  // An input method can deliver a whole word in one change; it still counts as two characters and
  // moves the column by four bytes.
  input_.Type(G("中文"));
  EXPECT_EQ(board_.TypedCount(), 2);
  EXPECT_EQ(board_.CorrectCount(), 2);
  EXPECT_EQ(board_.TypingColumn(), 4);
}

TEST_F(TypingBoardTest, AnEmptyLineIsCompletedByItsFirstCharacter) {
  Load({"", "b", "", "", "", "", ""});
  // With no character to mark, the marker keeps the width of a single byte.
  EXPECT_EQ(board_.Layout().markerWidth, 8);
  input_.Type("q");
  EXPECT_EQ(board_.TypingLine(), 1);
  EXPECT_EQ(board_.TypedCount(), 1);
  EXPECT_EQ(board_.CorrectCount(), 0);
}

TEST_F(TypingBoardTest, MarkerAndCaretFollowTheColumn) {
  Load({"a" + G("中"), "", "", "", "", "", ""});
  EXPECT_EQ(board_.Layout().marker, QPoint(23 + 3, 90 + 18));
  EXPECT_EQ(board_.Layout().markerWidth, 8);
  input_.Type("a");
  EXPECT_EQ(board_.Layout().marker, QPoint(23 + 3 + 8, 90 + 18));
  // The marker takes the width of the character expected next, here two bytes.
  EXPECT_EQ(board_.Layout().markerWidth, 16);
  EXPECT_EQ(board_.Layout().caret, QPoint(23 + 4 + 8, 227 + 1));
}

}  // namespace
