#pragma once
// The code cards that open the weak-character drill: for each character the learner put on the
// wrong keys (a root on the wrong key, a wrong decomposition, a wrong last key), its full code and,
// under each letter, that key with its roots from the root chart. The trainer knows no
// decompositions, so a card names the roots of each key, not the root meant.

#include <string>
#include <vector>

#include "ime/code_table.h"
#include "learn/root_chart.h"
#include "records/test_detail.h"

namespace learn {

struct CardKey {
  char letter = 0;
  std::string keyName;             // UTF-8; empty without a chart
  std::vector<std::string> roots;  // UTF-8, the key's other roots
  friend bool operator==(const CardKey&, const CardKey&) = default;
};

struct CodeCard {
  std::string ch;        // GBK
  std::string fullCode;  // the longest code the table has for it
  std::vector<CardKey> keys;
  int errors = 0;  // times it went wrong by a cause the card is for; a leech's lapses
  bool leech = false;
};

inline constexpr std::size_t kMostCards = 6;

// The characters whose causes were "key", "split" or "last-key" in the diagnosed tests, most such
// errors first (then the most recent), at most kMostCards. chart may be null.
std::vector<CodeCard> CodeCards(const std::vector<records::TestDetail>& tests,
                                const CodeTable& table, const RootChart* chart);

// The cards of leeches (item, lapses), in the order given; a word's card has the word's code.
std::vector<CodeCard> LeechCards(const std::vector<std::pair<std::string, int>>& leeches,
                                 const CodeTable& table, const RootChart* chart);

// The leeches' cards, then others not among them up to kMostCards in all (every leech is shown).
std::vector<CodeCard> WithLeechesFirst(std::vector<CodeCard> leeches,
                                       const std::vector<CodeCard>& others);

}  // namespace learn
