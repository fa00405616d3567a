#include "ime/code_lookup.h"

#include <algorithm>
#include <limits>

#include "ime/byte_search.h"
#include "ime/punctuation.h"
#include "platform/gbk.h"

namespace {

constexpr std::size_t kCodeWalkBack = 5;  // a code has at most 4 letters
constexpr unsigned char kMaxCodeLength = 4;

std::string_view Slice(std::string_view text, std::size_t from, std::size_t count) {
  return from >= text.size() ? std::string_view() : text.substr(from, count);
}

std::string_view TableText(const LookupState& state) {
  return state.lookupTableText ? std::string_view(*state.lookupTableText) : std::string_view();
}

// A column below 0 never occurs; read as 0 it can never pass for the forced hint (-1), which would
// hint at every step and keep the step timer awake.
int Column(const TypingView& typing) {
  return typing.typingColumn < 0 ? 0 : typing.typingColumn;
}

bool HintDue(const LookupState& state, const TypingView& typing) {
  return (state.liveHint && typing.testRunning && Column(typing) != state.lastHintColumn) ||
         state.lastHintColumn == kForceHint;
}

// The key rows for a punctuation mark. Where two keys give the same mark ("、" from "/" and "\"),
// the later one in the table, the key of that mark on a Chinese keyboard layout, comes first.
std::vector<std::string> PunctuationRows(std::string_view character) {
  std::vector<std::string> rows;
  const std::string keys = PunctuationKeysFor(character);
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) rows.push_back(std::string(" ") + *key);
  return rows;
}

void SetBox(LookupState& state, LookupChanges& changes, std::string text) {
  if (state.lookupBoxText == text) return;
  state.lookupBoxText = std::move(text);
  changes.lookupBox = true;
}

void ClearList(LookupState& state, LookupChanges& changes) {
  state.codeList.clear();
  changes.listCleared = true;
  changes.rowsAdded = 0;
}

void AddRow(LookupState& state, LookupChanges& changes, std::string row) {
  state.codeList.push_back(std::move(row));
  ++changes.rowsAdded;
}

void Hint(LookupState& state, const TypingView& typing, LookupChanges& changes) {
  state.lastHintColumn = Column(typing);
  state.nextMatchPos = 0;  // codes still to be listed are dropped
  const std::string_view character = NextCharacter(typing);
  // An ASCII character (or nothing left on the line) gets no hint: the window keeps what it shows.
  if (character.size() < 2 || gbk::IsSingle(character[0])) return;
  std::vector<std::string> rows = PunctuationRows(character);
  if (rows.empty()) {
    SetBox(state, changes, std::string(character));  // the lookup below picks it up
    return;
  }
  // The box and the last lookup agree, so no lookup follows.
  const std::string shown = " " + std::string(character);
  SetBox(state, changes, shown);
  state.lastLookupText = shown;
  if (state.codeList == rows) return;
  ClearList(state, changes);
  for (std::string& row : rows) AddRow(state, changes, std::move(row));
}

// The word-length byte and the text: a match is always a whole word of an entry.
std::string Pattern(const std::string& text) {
  return static_cast<char>(text.size() / 2) + text;
}

const LeadByteIndex& OneCharWords(LookupState& state, std::string_view table) {
  if (!state.oneCharWords || state.oneCharWords->Text() != table.data())
    state.oneCharWords = std::make_shared<const LeadByteIndex>(table, '\x01');
  return *state.oneCharWords;
}

int FindFrom(LookupState& state, const std::string& text, std::size_t from) {
  if (text.size() % 2 != 0 || text.size() / 2 > 255) return -1;  // no entry holds such a word
  const std::string_view table = TableText(state);
  if (table.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) - 1) return -1;
  const std::size_t at = text.size() == 2 ? OneCharWords(state, table).Find(text[0], text[1], from)
                                          : FindBytes(table, Pattern(text), from);
  return at == std::string_view::npos ? -1 : static_cast<int>(at) + 1;
}

void Lookup(LookupState& state, LookupChanges& changes) {
  state.lastLookupText = state.lookupBoxText;
  ClearList(state, changes);
  const std::string& text = state.lookupBoxText;
  if (text.empty() || gbk::IsSingle(text[0])) {
    SetBox(state, changes, "");
    state.lastLookupText.clear();
    state.nextMatchPos = 0;
    return;
  }
  state.nextMatchPos = FindFrom(state, text, 0);
  if (state.nextMatchPos < 0) AddRow(state, changes, NotFoundRow());
}

bool AllLetters(std::string_view code) {
  return std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The code of the entry whose word starts at the match: walking back over the code letters, the
// first byte below 5 is the code-length byte. A damaged entry, without one or with other bytes
// than letters before its word, lists nothing.
void ListOneCode(LookupState& state, LookupChanges& changes) {
  const std::string_view table = TableText(state);
  const auto lengthByte = static_cast<std::size_t>(state.nextMatchPos - 1);
  for (std::size_t back = 1; back <= kCodeWalkBack && back <= lengthByte; ++back) {
    const auto value = static_cast<unsigned char>(table[lengthByte - back]);
    if (value > kMaxCodeLength) continue;
    const std::string_view code =
        table.substr(lengthByte - back + 1, std::min<std::size_t>(value, back - 1));
    if (!code.empty() && AllLetters(code)) AddRow(state, changes, std::string(code));
    break;
  }
  state.nextMatchPos = FindFrom(state, state.lastLookupText, lengthByte + 3);
}

}  // namespace

// The whole character that holds the next byte to type. The position is on a character boundary
// when the first typingColumn bytes of the current line end on a whole character; otherwise it lies
// inside a double-byte character, which starts one byte earlier.
std::string_view NextCharacter(const TypingView& typing) {
  const auto column = static_cast<std::size_t>(Column(typing));
  const bool boundary = gbk::WholeCharPrefix(typing.currentLine, column) == column;
  const std::size_t start = boundary ? column : column - 1;  // column 0 is always a boundary
  return Slice(typing.testLine, start, 2);
}

const std::string& NotFoundRow() {
  static const std::string row = gbk::FromUtf8("没找到");
  return row;
}

LookupChanges LookupStep(LookupState& state, const TypingView& typing) {
  LookupChanges changes;
  if (typing.englishTextTicked) return changes;
  if (HintDue(state, typing)) Hint(state, typing, changes);
  if (state.lookupBoxText != state.lastLookupText) Lookup(state, changes);
  if (state.nextMatchPos > 0) ListOneCode(state, changes);
  return changes;
}

bool LookupWorkLeft(const LookupState& state, const TypingView& typing) {
  if (typing.englishTextTicked) return false;
  return HintDue(state, typing) || state.lookupBoxText != state.lastLookupText ||
         state.nextMatchPos > 0;
}

DockPlaces DockBeside(WindowPlace main, int lookupWidth, int screenWidth, bool raiseTop) {
  DockPlaces places;
  places.lookupTop = main.top + 28;
  if (raiseTop && places.lookupTop < 0) places.lookupTop = 0;
  places.mainLeft = main.left;
  if (main.left + main.width + lookupWidth > screenWidth) {
    places.lookupLeft = screenWidth - lookupWidth;
    places.mainLeft = places.lookupLeft - main.width;
  } else {
    places.lookupLeft = main.left + main.width;
  }
  return places;
}

DockPlaces FollowMain(WindowPlace main, int lookupWidth, int screenWidth) {
  DockPlaces places;
  places.lookupTop = main.top + 28;
  places.mainLeft = main.left;
  places.lookupLeft = main.left + main.width + lookupWidth > screenWidth ? main.left - lookupWidth
                                                                         : main.left + main.width;
  return places;
}
