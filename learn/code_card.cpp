/*
 * Builds cards that show a text's full code and the roots on each of its keys, either from
 * diagnosed errors or from a list of leeches. CodeCards and LeechCards both collect the texts they
 * want, look up the ways of all in one call and let MakeCard build the cards; a text without a
 * code gets none. WithLeechesFirst then joins two such lists.
 */
#include "learn/code_card.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "ime/code_ways.h"
#include "learn/diagnosis.h"

namespace learn {

namespace {

// The card of text with its longest code; nothing when the table cannot give it.
std::optional<CodeCard> MakeCard(const std::string& text,
                                 const std::unordered_map<std::string, std::vector<CodeWay>>& ways,
                                 const RootChart* chart) {
  const auto found = ways.find(text);
  if (found == ways.end() || found->second.empty()) return std::nullopt;
  CodeCard card{text, {}, {}, 0};
  // Only a longer code replaces the one held, so among codes of equal length the first one listed
  // stays.
  for (const CodeWay& way : found->second)
    if (way.code.size() > card.fullCode.size()) card.fullCode = way.code;
  for (char letter : card.fullCode) {
    CardKey key{letter, {}, {}};
    // Without a chart, or for a letter the chart does not have, the key is still added, with its
    // letter alone.
    if (const RootKey* root = chart ? chart->Key(letter) : nullptr) {
      key.keyName = root->keyName;
      for (const Root& r : root->roots) key.roots.push_back(r.text);
    }
    card.keys.push_back(std::move(key));
  }
  return card;
}

}  // namespace

std::vector<CodeCard> CodeCards(const std::vector<records::TestDetail>& tests,
                                const CodeTable& table, const RootChart* chart) {
  struct Seen {
    int errors = 0;
    int last = 0;  // place of the latest error, counting from the start
  };
  std::map<std::string, Seen> seen;
  int place = 0;
  for (const records::TestDetail& test : tests)
    for (const records::CharDetail& c : test.chars) {
      // Right characters are counted too, so with the tests given oldest first a higher place
      // means a more recent error.
      ++place;
      const Cause cause = CauseFromName(c.cause);
      if (c.expected.size() != 2 ||
          (cause != Cause::Key && cause != Cause::Split && cause != Cause::LastKey))
        continue;
      Seen& s = seen[c.expected];
      ++s.errors;
      s.last = place;
    }
  std::vector<std::pair<std::string, Seen>> order(seen.begin(), seen.end());
  // Three errors ending at place 5 come before two ending at place 40, and those before two ending
  // at place 15.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    return a.second.errors != b.second.errors ? a.second.errors > b.second.errors
                                              : a.second.last > b.second.last;
  });
  std::set<std::string, std::less<>> wanted;
  for (const auto& [ch, s] : order) wanted.insert(ch);
  const auto ways = WaysToType(table, wanted);
  std::vector<CodeCard> cards;
  for (const auto& [ch, s] : order) {
    // The limit applies to cards made, so a character without a code does not use up a place.
    if (cards.size() == kMostCards) break;
    if (auto card = MakeCard(ch, ways, chart)) {
      card->errors = s.errors;
      cards.push_back(std::move(*card));
    }
  }
  return cards;
}

std::vector<CodeCard> LeechCards(const std::vector<std::pair<std::string, int>>& leeches,
                                 const CodeTable& table, const RootChart* chart) {
  std::set<std::string, std::less<>> wanted;
  for (const auto& [item, lapses] : leeches) wanted.insert(item);
  const auto ways = WaysToType(table, wanted);
  std::vector<CodeCard> cards;
  // Only the lookup set drops duplicates; an item listed twice gets two cards.
  for (const auto& [item, lapses] : leeches)
    if (auto card = MakeCard(item, ways, chart)) {
      card->errors = lapses;
      card->leech = true;
      cards.push_back(std::move(*card));
    }
  return cards;
}

std::vector<CodeCard> WithLeechesFirst(std::vector<CodeCard> leeches,
                                       const std::vector<CodeCard>& others) {
  // Fixed before the loop because leeches grows in it. With 8 leeches the limit is 8 and nothing
  // is added; with 2, up to 4 others follow.
  const std::size_t most = std::max(kMostCards, leeches.size());
  for (const CodeCard& card : others) {
    if (leeches.size() >= most) break;
    // Checks the growing list, so a character repeated within others is also added only once.
    const bool shown = std::any_of(leeches.begin(), leeches.end(),
                                   [&](const CodeCard& c) { return c.ch == card.ch; });
    if (!shown) leeches.push_back(card);
  }
  return leeches;
}

}  // namespace learn
