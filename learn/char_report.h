#pragma once
// The character report beside the growth chart: which characters go wrong most, which take the
// longest to recall, how close the keys come to the table's shortest ways, and which characters
// the learner types often but never by their short codes. Texts are GBK.

#include <string>
#include <vector>

#include "ime/code_ways.h"
#include "records/test_detail.h"

namespace learn {

struct CharStat {
  std::string ch;
  int typed = 0;              // times it was the expected character
  int wrong = 0;              // times something else came in its place
  double recallMs = 0;        // mean recall time over the times it was typed with keys of its own
  int keys = 0;               // keys pressed over its one-character commits from a code
  int shortestKeys = 0;       // the shortest ways' keys over the same commits
  std::vector<CodeWay> ways;  // every way the table offers, fewest keys first
  std::string usualCode;      // the code the learner used most for it
  int codeCommits = 0;        // right one-character commits from a code
  int shortCodeCommits = 0;   // of those, from a code of one to three letters
  double Efficiency() const { return shortestKeys > 0 ? double(keys) / shortestKeys : 0; }
};

struct CharReport {
  int chineseChars = 0;  // counted characters of the Chinese tests
  int englishChars = 0;
  int keys = 0, shortestKeys = 0;          // over every one-character commit from a code
  std::vector<CharStat> mostWrong;         // Chinese, most wrong first
  std::vector<CharStat> slowestRecall;     // Chinese, slowest first
  std::vector<CharStat> leastEfficient;    // Chinese, most wasted keys first
  std::vector<CharStat> shortCodesUnused;  // typed often, never by a code of one to three letters
  std::vector<CharStat> englishWrong;      // English keys, most wrong first
  double Efficiency() const { return shortestKeys > 0 ? double(keys) / shortestKeys : 0; }
  bool Enough() const { return chineseChars >= kEnoughChars || englishChars >= kEnoughChars; }
  static constexpr int kEnoughChars = 50;
};

inline constexpr std::size_t kReportRows = 10;
inline constexpr int kOftenTyped = 3;  // times a character must be typed to be listed

CharReport BuildCharReport(const std::vector<records::TestDetail>& tests, const CodeTable& table);

}  // namespace learn
