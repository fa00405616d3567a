#pragma once
// Which keys type the next character: its shortest way through the code table (code_ways), as the
// keys to press in order, with Space or the digit where the way needs a choice.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ime/code_table.h"

namespace learn {

struct KeyHint {
  std::string code;      // the shortest way's letters
  std::string fullCode;  // the longest code the character has; equal to code for a full code
  std::vector<std::string> keys;  // "q", "space", "2" …: at most five
  friend bool operator==(const KeyHint&, const KeyHint&) = default;
};

// The hint for one GBK character (or word); nothing when the table cannot type it.
std::optional<KeyHint> HintFor(const CodeTable& table, std::string_view text);

// The hints for many texts from one pass over the table: a pass costs milliseconds, so a window
// that lights key after key asks for a whole page at once.
std::map<std::string, std::optional<KeyHint>, std::less<>> HintsFor(
    const CodeTable& table, const std::set<std::string, std::less<>>& texts);

// The trace line of what is lit: "lit q space", "lit -" when nothing is.
std::string LitTraceLine(const std::vector<std::string>& keys);

// Where a way needs a choice: Space for the first candidate, else its digit.
std::string ChoiceKey(int candidateIndex);

}  // namespace learn
