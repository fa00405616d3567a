/*
 * Judges whether a test counts as Chinese and gives typed double-byte characters the first way
 * that the code table's search lists for them.
 */
#include "records/test_detail.h"

#include <set>

#include "ime/code_ways.h"

namespace records {

bool MostlyChinese(const std::vector<CharDetail>& chars) {
  std::size_t doubleByte = 0;
  for (const CharDetail& c : chars)
    if (c.expected.size() == 2) ++doubleByte;
  // Doubling avoids a rounded half: 2 of 5 gives 4 >= 5, not Chinese, while 3 of 5 gives 6.
  return 2 * doubleByte >= chars.size();
}

void FillShortestCodes(std::vector<CharDetail>& chars, const CodeTable& table) {
  std::set<std::string, std::less<>> typed;
  for (const CharDetail& c : chars)
    if (c.typed.size() == 2) typed.insert(c.typed);
  // One search serves all distinct characters; those without a way keep their defaults.
  const auto ways = WaysToType(table, typed);
  for (CharDetail& c : chars) {
    auto found = ways.find(c.typed);
    if (found == ways.end() || found->second.empty()) continue;
    c.shortestCode = found->second.front().code;
    c.shortestKeys = found->second.front().keys;
  }
}

}  // namespace records
