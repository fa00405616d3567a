/*
 * Works out from the recorded key presses which code letters go wrong and how long each takes.
 * BuildHeatMap picks the latest Chinese tests, looks up the right codes of their characters in one
 * go, and for each character reduces the keys to letters, finds the closest right code and lets
 * Count add the result. Confusions are summed separately, from the tests' own diagnoses, so they
 * are not limited to the characters counted here.
 */
#include "learn/key_heat.h"

#include <algorithm>
#include <map>
#include <set>

#include "ime/code_ways.h"

namespace learn {

std::vector<PressedLetter> PressedLetters(const records::CharDetail& c) {
  std::vector<PressedLetter> letters;
  // Times are matched to keys by index, so with unequal lengths none can be trusted to its key and
  // each letter gets -1.
  const bool timed = c.keyMs.size() == c.keys.size();
  for (std::size_t i = 0; i < c.keys.size(); ++i) {
    const char key = c.keys[i];
    // Backspace removes the last letter with its time: a, b, Backspace, c leaves a and c. On an
    // empty list it does nothing. Keys outside a to y, such as Space and digits, leave no letter.
    if (key == 8) {
      if (!letters.empty()) letters.pop_back();
    } else if (key >= 'a' && key <= 'y') {
      letters.push_back({key, timed ? c.keyMs[i] : -1});
    }
  }
  return letters;
}

// Compares place by place, without shifting: "abc" and "bc" are 3 apart, not 1.
int LettersApart(std::string_view a, std::string_view b) {
  const std::size_t longer = std::max(a.size(), b.size());
  int apart = 0;
  for (std::size_t i = 0; i < longer; ++i)
    if (i >= a.size() || i >= b.size() || a[i] != b[i]) ++apart;
  return apart;
}

namespace {

std::string Typed(const std::vector<PressedLetter>& letters) {
  std::string code;
  for (const PressedLetter& l : letters) code += l.letter;
  return code;
}

// ways must not be empty. Equal distances keep the earlier way, and the reference returned points
// into ways.
const std::string& Closest(const std::vector<CodeWay>& ways, const std::string& typed) {
  const std::string* best = &ways.front().code;
  for (const CodeWay& way : ways)
    if (LettersApart(way.code, typed) < LettersApart(*best, typed)) best = &way.code;
  return *best;
}

// An error goes to the key that was right, the time to the key that was pressed. With "abcd" right
// and "abxd" typed, c gets the press and the error and x the time. With "ab" right and "abk"
// typed, k gets all three. Letters left out at the end are not counted.
void Count(HeatMap& heat, const std::vector<PressedLetter>& letters, const std::string& right) {
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const char pressed = letters[i].letter;
    const char held = i < right.size() ? right[i] : pressed;
    KeyHeat& key = heat.keys[static_cast<std::size_t>(held - 'a')];
    ++key.presses;
    if (i >= right.size() || pressed != right[i]) ++key.wrong;
    if (letters[i].ms >= 0) {
      KeyHeat& time = heat.keys[static_cast<std::size_t>(pressed - 'a')];
      time.totalMs += letters[i].ms;
      ++time.timed;
    }
    ++heat.letters;
  }
}

// A character typed by its own code: one Chinese character, the first of its commit alone.
bool Counts(const records::CharDetail& c) {
  // The size is in bytes: two make one double-byte GBK character.
  return c.expected.size() == 2 && c.wordChars == 1 && !c.keys.empty();
}

}  // namespace

std::vector<records::KeyConfusion> HeatMap::ConfusedAs(char letter, std::size_t most) const {
  std::vector<records::KeyConfusion> found;
  for (const records::KeyConfusion& k : confusions)
    if (k.expected == letter) found.push_back(k);
  // Stable, so equal counts stay in the order of the typed letter that BuildHeatMap's map gave
  // them.
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.count > b.count; });
  if (found.size() > most) found.resize(most);
  return found;
}

HeatMap BuildHeatMap(const std::vector<records::TestDetail>& tests, const CodeTable& table) {
  HeatMap heat;
  std::vector<const records::TestDetail*> used;
  // Goes backwards to reach the newest tests first; the order does not matter afterwards, as they
  // are only summed.
  for (auto it = tests.rbegin(); it != tests.rend() && used.size() < HeatMap::kTestsUsed; ++it)
    if (it->chinese) used.push_back(&*it);
  heat.tests = static_cast<int>(used.size());
  std::map<std::pair<char, char>, int> confused;
  for (const records::TestDetail* test : used)
    for (const records::KeyConfusion& k : test->confusions)
      confused[{k.expected, k.typed}] += k.count;
  for (const auto& [keys, count] : confused)
    heat.confusions.push_back({keys.first, keys.second, count});
  // Collected first so that WaysToType is called once for all the characters and not once for
  // each.
  std::set<std::string, std::less<>> expected;
  for (const records::TestDetail* test : used)
    for (const records::CharDetail& c : test->chars)
      if (Counts(c)) expected.insert(c.expected);
  const auto ways = WaysToType(table, expected);
  for (const records::TestDetail* test : used)
    for (const records::CharDetail& c : test->chars) {
      if (!Counts(c)) continue;
      const auto found = ways.find(c.expected);
      // Without a right code there is nothing to compare with, so a character the table cannot
      // type is skipped.
      if (found == ways.end() || found->second.empty()) continue;
      const std::vector<PressedLetter> letters = PressedLetters(c);
      if (letters.empty()) continue;
      Count(heat, letters, Closest(found->second, Typed(letters)));
    }
  return heat;
}

}  // namespace learn
