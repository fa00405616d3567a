/*
 * Picks the Chinese characters a learner struggles with and builds practice lines from them.
 * WeakCharacters adds up errors, recall time and wasted keys over the tests and ranks the
 * characters by a combined score. DrillLines puts the due items in front of such a list, adds
 * table words that contain the characters, and hands the pool to DealLines to be shuffled and cut.
 * DrillText joins the lines into the text of a file.
 */
#include "learn/drill_text.h"

#include <algorithm>
#include <map>
#include <set>

#include "ime/code_ways.h"
#include "learn/dealt_lines.h"

namespace learn {

namespace {

// Each average has its own divisor: recallMs goes with recalled, and keys with shortestKeys,
// because not every typed character supplies both.
struct Tally {
  int typed = 0, wrong = 0, keys = 0, shortestKeys = 0, recalled = 0;
  std::int64_t recallMs = 0;
};

bool IsDoubleByte(std::string_view text) {
  if (text.empty() || text.size() % 2 != 0) return false;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const auto trail = static_cast<unsigned char>(text[i + 1]);
    // The byte ranges of GBK, so ASCII and half characters are refused. Punctuation in GBK passes
    // as well.
    if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail == 0x7F || trail > 0xFE) return false;
  }
  return true;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  // Reorders the values, hence the parameter by value. An even count gives the upper middle: 1, 2,
  // 3, 4 gives 3.
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// Up to kWordsEach words of two to four characters per weak character, in table order.
std::map<std::string, std::vector<std::string>> WordsWith(const std::vector<std::string>& weak,
                                                          const CodeTable& table) {
  constexpr std::size_t kWordsEach = 6;
  std::map<std::string, std::vector<std::string>> words;
  std::set<std::string> seen;
  // Most words of the table hold no weak character: a look at their characters tells at once.
  const std::set<std::string_view> weakSet(weak.begin(), weak.end());
  // Looks at two bytes at a time, so an item that is itself a word matches nothing and gets no
  // words.
  auto holdsWeak = [&](std::string_view word) {
    for (std::size_t i = 0; i < word.size(); i += 2)
      if (weakSet.count(word.substr(i, 2))) return true;
    return false;
  };
  for (int part = 1; part <= table.PartCount(); ++part) {
    ForEachEntry(table.Part(part), [&](std::string_view, std::string_view word) {
      // The sizes are bytes: 4 to 8 is two to four characters.
      if (word.size() < 4 || word.size() > 8 || !IsDoubleByte(word) || !holdsWeak(word))
        return true;
      for (const std::string& ch : weak) {
        auto& list = words[ch];
        // A word goes to the first character in weak's order that it contains and that still has
        // room; seen then keeps it from the others.
        if (list.size() >= kWordsEach) continue;
        for (std::size_t i = 0; i < word.size(); i += 2)
          if (word.substr(i, 2) == ch && seen.insert(std::string(word)).second) {
            list.emplace_back(word);
            break;
          }
      }
      return true;
    });
  }
  return words;
}

}  // namespace

std::vector<std::string> WeakCharacters(const std::vector<records::TestDetail>& tests) {
  std::map<std::string, Tally> tallies;
  int counted = 0;
  for (const records::TestDetail& test : tests) {
    if (!test.chinese) continue;
    for (const records::CharDetail& c : test.chars) {
      if (!IsDoubleByte(c.expected) || c.expected.size() != 2) continue;
      ++counted;
      Tally& t = tallies[c.expected];
      ++t.typed;
      if (!c.right) ++t.wrong;
      if (c.right && !c.keys.empty()) {
        t.recallMs += c.recallMs;
        ++t.recalled;
      }
      if (c.right && c.wordChars == 1 && c.shortestKeys > 0) {
        t.keys += static_cast<int>(c.keys.size());
        t.shortestKeys += c.shortestKeys;
      }
    }
  }
  // Counts all typed Chinese characters, not different ones.
  if (counted < kDrillMinChars) return {};
  std::vector<double> recalls;
  for (const auto& [ch, t] : tallies)
    if (t.recalled > 0) recalls.push_back(double(t.recallMs) / t.recalled);
  // At least one millisecond, so the division below holds when the recall times are zero.
  const double usual = std::max(1.0, Median(recalls));
  std::vector<std::pair<double, std::string>> scored;
  for (const auto& [ch, t] : tallies) {
    if (t.typed < 2) continue;
    // One error in four tries gives 0.5, recall at 1.5 times the usual adds 0.5, and 12 keys where
    // 8 would do add 0.5. The max calls stop a quick recall from hiding errors.
    double score = 2.0 * t.wrong / t.typed;
    if (t.recalled > 0) score += std::max(0.0, double(t.recallMs) / t.recalled / usual - 1.0);
    if (t.shortestKeys > 0) score += std::max(0.0, double(t.keys) / t.shortestKeys - 1.0);
    if (score >= 0.25) scored.emplace_back(score, ch);
  }
  // Equal scores keep the map's byte order, so the same tests give the same list.
  std::stable_sort(scored.begin(), scored.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  if (scored.size() < kDrillMinWeak) return {};
  std::vector<std::string> weak;
  for (std::size_t i = 0; i < scored.size() && i < kDrillWeakChars; ++i)
    weak.push_back(scored[i].second);
  return weak;
}

std::vector<std::string> DrillLines(const std::vector<std::string>& weak, const CodeTable& table,
                                    std::uint32_t seed, const std::vector<std::string>& dueFirst) {
  std::vector<std::string> items;
  for (const std::string& item : dueFirst)
    if (IsDoubleByte(item) && std::find(items.begin(), items.end(), item) == items.end())
      items.push_back(item);
  // Copied before the weak characters join, so only due items open the text.
  const std::vector<std::string> first = items;
  for (const std::string& ch : weak)
    if (IsDoubleByte(ch) && std::find(items.begin(), items.end(), ch) == items.end())
      items.push_back(ch);
  std::vector<std::string> pool;
  const auto words = WordsWith(items, table);
  for (const std::string& item : items) {
    // Repeats raise an item's share of each shuffled round beside its words.
    pool.insert(pool.end(), 2, item);  // each item twice on its own
    if (auto found = words.find(item); found != words.end())
      pool.insert(pool.end(), found->second.begin(), found->second.end());
  }
  // DealLines needs every item to fit in kDrillLineBytes, which callers must see to for due items.
  return DealLines(first, pool, kDrillLines, kDrillLineBytes, seed);
}

std::string DrillText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace learn
