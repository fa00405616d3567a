#include "learn/key_hint.h"

#include <set>

#include "ime/code_ways.h"

namespace learn {

std::string ChoiceKey(int candidateIndex) {
  return candidateIndex == 0 ? "space" : std::to_string(candidateIndex + 1);
}

std::optional<KeyHint> HintFor(const CodeTable& table, std::string_view text) {
  const std::set<std::string, std::less<>> wanted{std::string(text)};
  const auto ways = WaysToType(table, wanted);
  const auto found = ways.find(std::string(text));
  if (found == ways.end() || found->second.empty()) return std::nullopt;
  const CodeWay& shortest = found->second.front();
  KeyHint hint;
  hint.code = shortest.code;
  hint.fullCode = shortest.code;
  for (const CodeWay& way : found->second)
    if (way.code.size() > hint.fullCode.size()) hint.fullCode = way.code;
  for (char letter : shortest.code) hint.keys.emplace_back(1, letter);
  if (shortest.keys > static_cast<int>(shortest.code.size()))
    hint.keys.push_back(ChoiceKey(CandidateIndex(table, shortest.code, text)));
  return hint;
}

std::string LitTraceLine(const std::vector<std::string>& keys) {
  if (keys.empty()) return "lit -";
  std::string line = "lit";
  for (const std::string& key : keys) line += " " + key;
  return line;
}

}  // namespace learn
