#pragma once
// The code lookup window without its widgets: what it shows and the step that, run again and
// again while there is work, hints the next character of the running test, looks a text up in the
// code table and lists its codes, one code per run. All texts are GBK.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ime/byte_search.h"
#include "ime/table_file.h"

// What the step reads of the typing run; it never changes any of it.
struct TypingView {
  bool englishTextTicked = false;  // englishTextItem: the English built-in text is chosen
  bool testRunning = false;        // testTimer's interval is not 0
  int typingColumn = 0;            // bytes of the current line typed so far
  std::string_view testLine;       // line typingLine of testLines
  std::string_view currentLine;    // currentLineBox
};

struct LookupState {
  TableBytes lookupTableText;  // the whole table file; null when it was missing
  std::string lastLookupText;  // lookupBox as of the last lookup
  int nextMatchPos = 0;        // 1-based word-length byte of the next match to list; 0 none left;
                               // negative: the last search found nothing
  int lastHintColumn = 0;      // typingColumn of the last hint; -1 forces one
  // What the controls show.
  std::string lookupBoxText;
  std::vector<std::string> codeList;
  bool liveHint = false;  // liveHintCheck
  // Where the one-character words of lookupTableText stand, made at the first lookup of one
  // character: the live hint looks up one on every key.
  std::shared_ptr<const LeadByteIndex> oneCharWords;
};

// Which controls a step changed, so the window redraws only those.
struct LookupChanges {
  bool lookupBox = false;     // lookupBoxText was set to a new text
  bool listCleared = false;   // codeList was emptied first
  std::size_t rowsAdded = 0;  // rows appended to codeList after that
  bool Any() const { return lookupBox || listCleared || rowsAdded > 0; }
};

inline constexpr int kForceHint = -1;
inline constexpr int kTestStartColumn = 21;  // differs from column 0 without forcing a hint

// The whole character of the test line that holds the next byte to type (empty past the end).
std::string_view NextCharacter(const TypingView& typing);

// One run: at most one hint, one lookup and one listed code, in that order.
LookupChanges LookupStep(LookupState& state, const TypingView& typing);

// Whether a step would do anything now; the window's step timer runs only while this holds.
bool LookupWorkLeft(const LookupState& state, const TypingView& typing);

// The row codeList shows when a text is not in the table ("没找到").
const std::string& NotFoundRow();

// Where the window goes beside MainWindow. Places are outer window rectangles in screen pixels;
// screenWidth is the x just past the right edge of the screen.
struct WindowPlace {
  int left = 0, top = 0, width = 0;
};
struct DockPlaces {
  int lookupLeft = 0, lookupTop = 0;
  int mainLeft = 0;  // MainWindow's new left; its top stays
};
// On opening and on ticking liveHintCheck: right of MainWindow, or at the right screen edge with
// MainWindow pushed left; raiseTop keeps the top from going above the screen.
DockPlaces DockBeside(WindowPlace main, int lookupWidth, int screenWidth, bool raiseTop);
// When MainWindow moves: right of it, or left of it where the right side has no room.
DockPlaces FollowMain(WindowPlace main, int lookupWidth, int screenWidth);
