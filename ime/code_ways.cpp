#include "ime/code_ways.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr int kCandidatesShown = 5;

struct Found {
  std::string_view word, code;
  int order;
};

// Walks one part: counts the entries of every code and notes where a wanted word is offered.
void WalkPart(std::string_view part, const std::set<std::string, std::less<>>& texts,
              std::unordered_map<std::string_view, int>& perCode, std::vector<Found>& found) {
  ForEachEntry(part, [&](std::string_view code, std::string_view word) {
    const int rank = perCode[code]++;
    if (rank < kCandidatesShown && texts.count(word) > 0)
      found.push_back({word, code, static_cast<int>(found.size())});
    return true;
  });
}

}  // namespace

std::unordered_map<std::string, std::vector<CodeWay>> WaysToType(
    const CodeTable& table, const std::set<std::string, std::less<>>& texts) {
  std::unordered_map<std::string, std::vector<CodeWay>> ways;
  if (texts.empty()) return ways;
  for (int i = 1; i <= table.PartCount(); ++i) {
    std::unordered_map<std::string_view, int> perCode;
    std::vector<Found> found;
    WalkPart(table.Part(i), texts, perCode, found);
    for (const Found& f : found) {
      const bool commitsAlone = f.code.size() == 4 && perCode[f.code] == 1;
      ways[std::string(f.word)].push_back(
          {std::string(f.code), static_cast<int>(f.code.size()) + (commitsAlone ? 0 : 1)});
    }
  }
  for (auto& [text, list] : ways)
    std::stable_sort(list.begin(), list.end(), [](const CodeWay& a, const CodeWay& b) {
      return a.keys != b.keys ? a.keys < b.keys : a.code.size() < b.code.size();
    });
  return ways;
}

int CandidateIndex(const CodeTable& table, std::string_view code, std::string_view text) {
  if (code.empty() || code[0] < 'a' || code[0] > 'z') return -1;
  int index = 0, found = -1;
  ForEachEntry(table.Part(code[0] - 'a' + 1), [&](std::string_view c, std::string_view word) {
    if (c != code) return true;
    if (word == text) found = index;
    ++index;
    return found < 0;
  });
  return found;
}
