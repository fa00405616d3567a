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
  std::size_t pos = 0;
  while (pos < part.size()) {
    const std::size_t codeLength = static_cast<unsigned char>(part[pos]);
    if (codeLength < 1 || codeLength > 4 || pos + codeLength + 2 > part.size()) return;
    const std::string_view code = part.substr(pos + 1, codeLength);
    const std::size_t wordBytes = 2 * static_cast<unsigned char>(part[pos + codeLength + 1]);
    const std::size_t wordAt = pos + codeLength + 2;
    if (wordAt + wordBytes > part.size()) return;
    const std::string_view word = part.substr(wordAt, wordBytes);
    const int rank = perCode[code]++;
    if (rank < kCandidatesShown && texts.count(word) > 0)
      found.push_back({word, code, static_cast<int>(found.size())});
    pos = wordAt + wordBytes;
  }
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
