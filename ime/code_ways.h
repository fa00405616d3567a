#pragma once
// The ways the code table offers to type a text: every code under which the text is one of the
// five candidates, with the keys it takes (the letters, plus Space or a digit to choose, except
// for a four-letter code with a single word, which commits by itself).

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ime/code_table.h"

struct CodeWay {
  std::string code;
  int keys = 0;
  friend bool operator==(const CodeWay&, const CodeWay&) = default;
};

// For each of texts (GBK words) that the table can give, its ways, fewest keys first (then
// shorter code, then table order). One pass over the whole table.
std::unordered_map<std::string, std::vector<CodeWay>> WaysToType(
    const CodeTable& table, const std::set<std::string, std::less<>>& texts);

// Calls visit(code, word) for each whole entry of one part, in table order, until it returns
// false; a cut entry ends the part.
template <typename Visit>
void ForEachEntry(std::string_view part, Visit visit) {
  std::size_t pos = 0;
  while (pos < part.size()) {
    const std::size_t codeLength = static_cast<unsigned char>(part[pos]);
    if (codeLength < 1 || codeLength > 4 || pos + codeLength + 2 > part.size()) return;
    const std::string_view code = part.substr(pos + 1, codeLength);
    const std::size_t wordBytes = 2 * static_cast<unsigned char>(part[pos + codeLength + 1]);
    const std::size_t wordAt = pos + codeLength + 2;
    if (wordAt + wordBytes > part.size()) return;
    if (!visit(code, part.substr(wordAt, wordBytes))) return;
    pos = wordAt + wordBytes;
  }
}

// Where text stands among the words of code (0 = first); -1 when the code does not give it.
int CandidateIndex(const CodeTable& table, std::string_view code, std::string_view text);
