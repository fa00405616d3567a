#pragma once
// Where the learner's keys go wrong: for each code letter, how often it was wrong and how long it
// took, over the last Chinese tests of the per-test detail. Each pressed code letter is held
// against the closest right code of its character (the right code with the fewest differing
// letters): a letter that differs there is wrong on the key that was right, and a letter past the
// right code's end is wrong on the key that was pressed.

#include <array>
#include <cstdint>
#include <vector>

#include "ime/code_table.h"
#include "records/test_detail.h"

namespace learn {

struct KeyHeat {
  int presses = 0;  // code letters held against this key
  int wrong = 0;
  std::int64_t totalMs = 0;  // of the presses of this key that have a time
  int timed = 0;
  double ErrorRate() const { return presses ? static_cast<double>(wrong) / presses : 0.0; }
  double MeanMs() const { return timed ? static_cast<double>(totalMs) / timed : 0.0; }
};

struct HeatMap {
  static constexpr int kTestsUsed = 20;
  static constexpr int kEnoughLetters = 100;
  std::array<KeyHeat, 26> keys{};  // 'a' … 'z'
  int letters = 0;                 // code letters counted
  int tests = 0;                   // Chinese tests they came from
  // The keys pressed where another was right, summed over the same tests (from their diagnoses).
  std::vector<records::KeyConfusion> confusions;
  bool Enough() const { return letters >= kEnoughLetters; }
  const KeyHeat& Of(char letter) const { return keys[static_cast<std::size_t>(letter - 'a')]; }
  // The keys most often pressed where letter was right, most first.
  std::vector<records::KeyConfusion> ConfusedAs(char letter, std::size_t most = 3) const;
};

// tests oldest first, as the detail store gives them, diagnosed; the last kTestsUsed Chinese ones
// count.
HeatMap BuildHeatMap(const std::vector<records::TestDetail>& tests, const CodeTable& table);

// The code letters a key sequence leaves (Backspace takes the last one back), each with the time
// of its key press (-1 where the detail has none).
struct PressedLetter {
  char letter;
  std::int32_t ms;
};
std::vector<PressedLetter> PressedLetters(const records::CharDetail& c);

// How many letters differ between two codes, a missing letter counting as different.
int LettersApart(std::string_view a, std::string_view b);

}  // namespace learn
