/*
 * Finds the keys that type a text by its shortest way through the code table. HintsFor looks up
 * the ways of all the texts at once, HintFromWays turns each into a hint, and HintFor is the same
 * for a single text.
 */
#include "learn/key_hint.h"

#include <set>

#include "ime/code_ways.h"

namespace learn {

// Counts from 0: index 0 is Space, index 1 the key "2".
std::string ChoiceKey(int candidateIndex) {
  return candidateIndex == 0 ? "space" : std::to_string(candidateIndex + 1);
}

namespace {

std::optional<KeyHint> HintFromWays(const CodeTable& table, std::string_view text,
                                    const std::vector<CodeWay>& ways) {
  if (ways.empty()) return std::nullopt;
  // Relies on WaysToType putting the shortest way first.
  const CodeWay& shortest = ways.front();
  KeyHint hint;
  hint.code = shortest.code;
  hint.fullCode = shortest.code;
  for (const CodeWay& way : ways)
    if (way.code.size() > hint.fullCode.size()) hint.fullCode = way.code;
  for (char letter : shortest.code) hint.keys.emplace_back(1, letter);
  // More keys than letters means that a candidate must be chosen: two letters with 3 keys get a
  // third key from ChoiceKey.
  if (shortest.keys > static_cast<int>(shortest.code.size()))
    hint.keys.push_back(ChoiceKey(CandidateIndex(table, shortest.code, text)));
  return hint;
}

}  // namespace

std::map<std::string, std::optional<KeyHint>, std::less<>> HintsFor(
    const CodeTable& table, const std::set<std::string, std::less<>>& texts) {
  std::map<std::string, std::optional<KeyHint>, std::less<>> hints;
  const auto ways = WaysToType(table, texts);
  // Every text gets an entry, empty when it cannot be typed; HintFor depends on this when it reads
  // the first one.
  for (const std::string& text : texts) {
    const auto found = ways.find(text);
    hints.emplace(text,
                  found == ways.end() ? std::nullopt : HintFromWays(table, text, found->second));
  }
  return hints;
}

std::optional<KeyHint> HintFor(const CodeTable& table, std::string_view text) {
  auto hints = HintsFor(table, {std::string(text)});
  return std::move(hints.begin()->second);
}

std::string LitTraceLine(const std::vector<std::string>& keys) {
  if (keys.empty()) return "lit -";
  std::string line = "lit";
  for (const std::string& key : keys) line += " " + key;
  return line;
}

}  // namespace learn
