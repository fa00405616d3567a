#include "ime/code_ways.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr int kCandidatesShown = 5;

struct Found {
  std::string_view word, code;
  int order;
};

// The entries of one part counted by code. A part's codes start with its own letter, so the other
// three letters index a flat array (a hash map node per code made this pass cost milliseconds);
// a code of another shape, in a hand-made table, is counted in a map.
class CodeCounts {
 public:
  explicit CodeCounts(char letter) : letter_(letter), flat_(27 * 27 * 27) {}

  // How many entries of code came before; counts this one.
  int Add(std::string_view code) {
    const std::size_t at = Index(code);
    return at != kOther ? flat_[at]++ : other_[code]++;
  }
  int Count(std::string_view code) const {
    const std::size_t at = Index(code);
    if (at != kOther) return flat_[at];
    const auto found = other_.find(code);
    return found == other_.end() ? 0 : found->second;
  }

 private:
  static constexpr std::size_t kOther = static_cast<std::size_t>(-1);

  std::size_t Index(std::string_view code) const {
    if (code.empty() || code.size() > 4 || code[0] != letter_) return kOther;
    std::size_t at = 0;
    for (std::size_t i = 1; i < 4; ++i) {
      at *= 27;
      if (i >= code.size()) continue;
      if (code[i] < 'a' || code[i] > 'z') return kOther;
      at += static_cast<std::size_t>(code[i] - 'a' + 1);
    }
    return at;
  }

  char letter_;
  std::vector<int> flat_;
  std::unordered_map<std::string_view, int> other_;
};

// Which first two bytes the wanted texts start with: most entries are passed over on one look.
class FirstBytes {
 public:
  explicit FirstBytes(const std::set<std::string, std::less<>>& texts) : bits_(1 << 16) {
    for (const std::string& text : texts)
      if (text.size() >= 2) bits_[Key(text)] = true;
  }
  bool MayHold(std::string_view word) const { return word.size() >= 2 && bits_[Key(word)]; }

 private:
  static std::size_t Key(std::string_view s) {
    return static_cast<std::size_t>(static_cast<unsigned char>(s[0])) << 8 |
           static_cast<unsigned char>(s[1]);
  }
  std::vector<bool> bits_;
};

}  // namespace

std::unordered_map<std::string, std::vector<CodeWay>> WaysToType(
    const CodeTable& table, const std::set<std::string, std::less<>>& texts) {
  std::unordered_map<std::string, std::vector<CodeWay>> ways;
  if (texts.empty()) return ways;
  const FirstBytes firstBytes(texts);
  // A text shorter than two bytes is never a table word; the filter must not hide it either.
  const bool anyShort =
      std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return t.size() < 2; });
  for (int i = 1; i <= table.PartCount(); ++i) {
    CodeCounts perCode(static_cast<char>('a' + i - 1));
    std::vector<Found> found;
    ForEachEntry(table.Part(i), [&](std::string_view code, std::string_view word) {
      const int rank = perCode.Add(code);
      if (rank < kCandidatesShown && (anyShort || firstBytes.MayHold(word)) &&
          texts.count(word) > 0)
        found.push_back({word, code, static_cast<int>(found.size())});
      return true;
    });
    for (const Found& f : found) {
      const bool commitsAlone = f.code.size() == 4 && perCode.Count(f.code) == 1;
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
