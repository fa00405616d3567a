/*
 * Turns the character detail of tests into ranked lists of what goes wrong, is slow to recall,
 * wastes keys or ignores a short code. Count adds each record to the tally of its expected
 * character, Finish turns the tallies into statistics with the table's ways, and Top filters,
 * sorts and cuts a copy of these for each list. Chinese and English are tallied apart, and the
 * English side is finished without a table, so its entries have no ways.
 */
#include "learn/char_report.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/gbk.h"

namespace learn {

namespace {

// The sums and the codes are raw material: Finish derives the mean recall time and the usual code
// from them, so those fields of stat are not valid before it has run.
struct Tally {
  CharStat stat;
  std::int64_t recallSum = 0;
  int recallCount = 0;
  std::map<std::string, int> codes;  // code used -> times
};

// Full-width punctuation and symbols (GBK rows A1 to A9) are no characters to learn codes for.
bool IsSymbol(const std::string& ch) {
  // The cast is needed where char is signed: a lead byte such as 0xA1 would be negative there and
  // fall outside the range.
  const auto lead = ch.empty() ? 0 : static_cast<unsigned char>(ch[0]);
  return ch.size() == 2 && lead >= 0xA1 && lead <= 0xA9;
}

// A commit of this one character from a code, with a known shortest way: it shows efficiency.
bool MeasuresEfficiency(const records::CharDetail& c) {
  // Commits of several characters are left out because their keys belong to the word as a whole.
  return c.right && c.wordChars == 1 && !c.code.empty() && c.shortestKeys > 0 && !c.keys.empty();
}

// Recall time, codes and keys are taken from right characters only; a wrong one raises just typed
// and wrong.
void Count(std::map<std::string, Tally>& tallies, const records::CharDetail& c) {
  // Older detail holds half a character where a letter was typed over a double-byte one.
  if (!gbk::IsOneChar(c.expected)) return;
  Tally& t = tallies[c.expected];
  t.stat.ch = c.expected;
  ++t.stat.typed;
  if (!c.right) ++t.stat.wrong;
  if (c.right && !c.keys.empty()) {
    t.recallSum += c.recallMs;
    ++t.recallCount;
  }
  if (c.right && !c.code.empty() && c.wordChars == 1) ++t.codes[c.code];
  if (MeasuresEfficiency(c)) {
    t.stat.keys += static_cast<int>(c.keys.size());
    t.stat.shortestKeys += c.shortestKeys;
  }
}

// Takes the statistics by value because it removes and reorders entries while the caller ranks the
// same list again. Entries with equal keys keep their incoming order.
template <typename Key>
std::vector<CharStat> Top(std::vector<CharStat> stats, bool (*keep)(const CharStat&), Key key) {
  std::erase_if(stats, [&](const CharStat& s) { return !keep(s); });
  std::stable_sort(stats.begin(), stats.end(),
                   [&](const CharStat& a, const CharStat& b) { return key(a) > key(b); });
  if (stats.size() > kReportRows) stats.resize(kReportRows);
  return stats;
}

bool HasShortCode(const CharStat& s) {
  return std::any_of(s.ways.begin(), s.ways.end(),
                     [](const CodeWay& w) { return w.code.size() <= 3; });
}

// Typed often by its code, never by one of its short codes.
bool ShortCodeUnused(const CharStat& s) {
  // The last test keeps out characters that have only longer codes, for which there is no short
  // code to learn.
  return s.codeCommits >= kOftenTyped && s.shortCodeCommits == 0 && HasShortCode(s);
}

std::vector<CharStat> Finish(std::map<std::string, Tally>& tallies, const CodeTable* table) {
  std::set<std::string, std::less<>> chars;
  for (auto& [ch, t] : tallies) chars.insert(ch);
  const auto ways =
      table ? WaysToType(*table, chars) : std::unordered_map<std::string, std::vector<CodeWay>>{};
  std::vector<CharStat> stats;
  for (auto& [ch, t] : tallies) {
    // Without a sample the mean stays 0, and the list of slowest characters leaves such entries
    // out.
    if (t.recallCount > 0) t.stat.recallMs = double(t.recallSum) / t.recallCount;
    if (auto found = ways.find(ch); found != ways.end()) t.stat.ways = found->second;
    int most = 0;
    for (const auto& [code, n] : t.codes) {
      // On a tie the code that sorts first wins: with ab and abc used twice each, ab is the usual
      // code.
      if (n > most) most = n, t.stat.usualCode = code;
      t.stat.codeCommits += n;
      if (code.size() <= 3) t.stat.shortCodeCommits += n;
    }
    stats.push_back(t.stat);
  }
  return stats;
}

}  // namespace

CharReport BuildCharReport(const std::vector<records::TestDetail>& tests, const CodeTable& table) {
  CharReport report;
  std::map<std::string, Tally> chinese, english;
  for (const records::TestDetail& test : tests)
    for (const records::CharDetail& c : test.chars) {
      if (test.chinese) {
        ++report.chineseChars;
        // Symbols stay out of the lists, yet they count in chineseChars and can add to the key
        // totals below.
        if (!IsSymbol(c.expected)) Count(chinese, c);
        if (MeasuresEfficiency(c)) {
          report.keys += static_cast<int>(c.keys.size());
          report.shortestKeys += c.shortestKeys;
        }
      } else {
        ++report.englishChars;
        Count(english, c);
      }
    }
  const std::vector<CharStat> zh = Finish(chinese, &table);
  // The fraction only orders characters with equal errors: 3 wrong of 4 scores 3.6, 3 wrong of 10
  // about 3.27. As wrong never exceeds typed, it stays below 1 and cannot lift a character over
  // one with more errors.
  report.mostWrong = Top(
      zh, +[](const CharStat& s) { return s.wrong > 0; },
      [](const CharStat& s) { return double(s.wrong) + double(s.wrong) / (s.typed + 1); });
  report.slowestRecall = Top(
      zh, +[](const CharStat& s) { return s.typed >= kOftenTyped && s.recallMs > 0; },
      [](const CharStat& s) { return s.recallMs; });
  report.leastEfficient = Top(
      zh, +[](const CharStat& s) { return s.shortestKeys > 0 && s.keys > s.shortestKeys; },
      [](const CharStat& s) { return double(s.keys - s.shortestKeys); });
  report.shortCodesUnused = Top(zh, &ShortCodeUnused, [](const CharStat& s) { return s.typed; });
  report.englishWrong = Top(
      Finish(english, nullptr), +[](const CharStat& s) { return s.wrong > 0; },
      [](const CharStat& s) { return double(s.wrong); });
  return report;
}

}  // namespace learn
