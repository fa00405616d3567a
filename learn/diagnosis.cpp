/*
 * Works out why each typed character went wrong or took extra keys, and which key was pressed
 * where another was right. Diagnose gathers the Chinese characters that failed, fetches the right
 * codes for all of them in one call, then has CharCause judge each character. Single-byte
 * characters go on to EnglishCause, wrong two-byte ones committed alone to ChineseCause, and both
 * use the keyboard geometry behind NextKeys. The outcome is written back into the test, with a
 * flag that makes DiagnoseOlder pass it by later.
 */
#include "learn/diagnosis.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "learn/key_heat.h"

namespace learn {

namespace {

// Indexed by the value of Cause, so the order must follow the enum; CauseFromName turns a position
// back into a cause the same way.
constexpr std::array<std::string_view, 10> kCauseNames = {
    "", "choice", "swap", "last-key", "neighbour", "key", "split", "long-way", "case", "other"};

// The key a character is on: shifted symbols and capitals as their unshifted key.
char BaseKey(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  // The two strings pair up by position: '!' at 1 gives '1', '?' at 20 gives '/'. A change to one
  // needs the same change in the other.
  static constexpr std::string_view kShifted = "~!@#$%^&*()_+{}|:\"<>?";
  static constexpr std::string_view kPlain = "`1234567890-=[]\\;',./";
  const std::size_t at = kShifted.find(c);
  return at == std::string_view::npos ? c : kPlain[at];
}

// Row -1 marks a character on none of the four rows, such as a space.
struct KeyPlace {
  int row = -1;
  int x = 0;  // in quarters of a key, with the row's stagger
};

KeyPlace PlaceOf(char key) {
  static constexpr std::array<std::string_view, 4> kRows = {"`1234567890-=", "qwertyuiop[]\\",
                                                            "asdfghjkl;'", "zxcvbnm,./"};
  // A key is four quarters wide, so 'q' at 6 lies between '1' at 4 and '2' at 8.
  static constexpr std::array<int, 4> kStagger = {0, 6, 7, 9};
  for (std::size_t row = 0; row < kRows.size(); ++row) {
    const std::size_t at = kRows[row].find(key);
    if (at != std::string_view::npos)
      return {static_cast<int>(row), kStagger[row] + 4 * static_cast<int>(at)};
  }
  return {};
}

bool SwappedNeighbours(std::string_view typed, std::string_view right) {
  if (typed.size() != right.size()) return false;
  // The first mismatch decides: it must be a crossed pair followed by equal tails. Equal codes, or
  // codes that differ only in the last letter, leave the loop and give false.
  for (std::size_t i = 0; i + 1 < typed.size(); ++i) {
    if (typed[i] == right[i]) continue;
    return typed[i] == right[i + 1] && typed[i + 1] == right[i] &&
           typed.substr(i + 2) == right.substr(i + 2);
  }
  return false;
}

// The one place where two codes of one length differ; npos when none or more than one.
std::size_t OnlyDifference(std::string_view typed, std::string_view right) {
  if (typed.size() != right.size()) return std::string_view::npos;
  std::size_t found = std::string_view::npos;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    if (typed[i] == right[i]) continue;
    if (found != std::string_view::npos) return std::string_view::npos;
    found = i;
  }
  return found;
}

bool AnyRight(const std::vector<CodeWay>& rightCodes, auto fits) {
  return std::any_of(rightCodes.begin(), rightCodes.end(),
                     [&](const CodeWay& way) { return fits(std::string_view(way.code)); });
}

// A single Chinese character committed by a code of its own.
bool OwnCommit(const records::CharDetail& c) {
  return c.expected.size() == 2 && c.wordChars == 1 && !c.keys.empty();
}

void AddConfusion(std::map<std::pair<char, char>, int>& counts, char expected, char typed) {
  ++counts[{expected, typed}];
}

}  // namespace

std::string_view CauseName(Cause cause) {
  return kCauseNames[static_cast<std::size_t>(cause)];
}

Cause CauseFromName(std::string_view name) {
  const auto found = std::find(kCauseNames.begin(), kCauseNames.end(), name);
  return found == kCauseNames.end() ? Cause::None : static_cast<Cause>(found - kCauseNames.begin());
}

bool NextKeys(char a, char b) {
  const KeyPlace p = PlaceOf(BaseKey(a));
  const KeyPlace q = PlaceOf(BaseKey(b));
  if (p.row < 0 || q.row < 0) return false;
  const int dx = std::abs(p.x - q.x);
  // In one row the keys must be exactly one key apart, so a key is not its own neighbour. Across
  // adjoining rows they must overlap: '2' at 8 is next to 'q' at 6, '3' at 12 is not.
  if (p.row == q.row) return dx == 4;
  return std::abs(p.row - q.row) == 1 && dx < 4;
}

Cause ChineseCause(const std::vector<CodeWay>& rightCodes, std::string_view typedCode,
                   bool chosenRight) {
  if (chosenRight) return Cause::Choice;
  if (AnyRight(rightCodes, [&](std::string_view r) { return SwappedNeighbours(typedCode, r); }))
    return Cause::Swap;
  // Wraps round for an empty code, but the length test below then fails before the value is used.
  const std::size_t last = typedCode.size() - 1;
  if ((typedCode.size() == 3 || typedCode.size() == 4) &&
      AnyRight(rightCodes,
               [&](std::string_view r) { return OnlyDifference(typedCode, r) == last; }))
    return Cause::LastKey;
  // Each right code is tried for a neighbouring key before Key is considered, so the order of the
  // codes does not affect which of the two is returned.
  if (AnyRight(rightCodes, [&](std::string_view r) {
        const std::size_t at = OnlyDifference(typedCode, r);
        return at != std::string_view::npos && NextKeys(typedCode[at], r[at]);
      }))
    return Cause::Neighbour;
  if (AnyRight(rightCodes, [&](std::string_view r) {
        return OnlyDifference(typedCode, r) != std::string_view::npos;
      }))
    return Cause::Key;
  return Cause::Split;
}

Cause EnglishCause(char expected, char typed) {
  if (expected == typed) return Cause::None;
  if (BaseKey(expected) == BaseKey(typed)) return Cause::Case;
  if (NextKeys(expected, typed)) return Cause::Neighbour;
  return Cause::Other;
}

Cause CharCause(const records::CharDetail& c, const std::vector<CodeWay>* ways,
                const CodeTable& table) {
  if (c.expected.size() == 1) {
    return !c.right && c.typed.size() == 1 ? EnglishCause(c.expected[0], c.typed[0]) : Cause::None;
  }
  if (!OwnCommit(c)) return Cause::None;
  // Four keys where two would do is LongWay; a shortestKeys of 0 leaves nothing to compare with.
  if (c.right) {
    const bool longer = c.shortestKeys > 0 && static_cast<int>(c.keys.size()) > c.shortestKeys;
    return longer ? Cause::LongWay : Cause::None;
  }
  if (c.code.empty() || !ways || ways->empty()) return Cause::None;
  return ChineseCause(*ways, c.code, CandidateIndex(table, c.code, c.expected) >= 0);
}

const std::string& ClosestCode(const std::vector<CodeWay>& ways, std::string_view typed) {
  // Of codes as far apart, one of the typed length: "hk" for "kh" is two letters swapped, not a
  // wrong first letter of "k".
  const auto distance = [&](const std::string& code) {
    // Letters apart count first and a differing length only breaks ties, since false sorts before
    // true.
    return std::pair(LettersApart(code, typed), code.size() != typed.size());
  };
  // ways must not be empty. The returned reference points into it, so it must outlive the result.
  const std::string* best = &ways.front().code;
  for (const CodeWay& way : ways)
    if (distance(way.code) < distance(*best)) best = &way.code;
  return *best;
}

void Diagnose(records::TestDetail& test, const CodeTable& table) {
  std::set<std::string, std::less<>> expected;
  for (const records::CharDetail& c : test.chars)
    if (OwnCommit(c) && !c.right) expected.insert(c.expected);
  const auto ways = WaysToType(table, expected);
  std::map<std::pair<char, char>, int> counts;
  for (records::CharDetail& c : test.chars) {
    const auto found = ways.find(c.expected);
    const std::vector<CodeWay>* own = found == ways.end() ? nullptr : &found->second;
    const Cause cause = CharCause(c, own, table);
    c.cause = std::string(CauseName(cause));
    if (cause == Cause::Neighbour || cause == Cause::Case || cause == Cause::Other) {
      // Neighbour can come from a Chinese code too; those letters are counted below, against the
      // closest code.
      if (c.expected.size() == 1) AddConfusion(counts, c.expected[0], c.typed[0]);
    }
    if (c.expected.size() == 2 && cause != Cause::None && cause != Cause::Choice &&
        cause != Cause::LongWay) {
      // own is not null here: without ways CharCause gives a wrong Chinese character None.
      const std::string& right = ClosestCode(*own, c.code);
      // Only places both codes have are compared. "hk" typed for "kh" adds h for k and k for h;
      // letters beyond the shorter code add nothing.
      for (std::size_t i = 0; i < std::min(right.size(), c.code.size()); ++i)
        if (right[i] != c.code[i]) AddConfusion(counts, right[i], c.code[i]);
    }
  }
  // Cleared first, so diagnosing a test again replaces its counts.
  test.confusions.clear();
  for (const auto& [keys, count] : counts)
    test.confusions.push_back({keys.first, keys.second, count});
  test.diagnosed = true;
}

void DiagnoseOlder(std::vector<records::TestDetail>& tests, const CodeTable& table) {
  for (records::TestDetail& test : tests)
    if (!test.diagnosed) Diagnose(test, table);
}

}  // namespace learn
