#pragma once
// How the learner stands on each course item, from the per-test detail: a smoothed time per
// character (recall + execution) and how many of the last attempts went right.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "records/test_detail.h"

namespace learn {

// Settable in the course window, kept per user in the detail file.
struct CourseTarget {
  int charsPerMinute = 60;
  int rightPercent = 95;
  double MsPerChar() const { return 60000.0 / std::max(1, charsPerMinute); }
};

inline constexpr double kSpeedSmoothing = 0.1;  // weight of the newest time in the moving average
inline constexpr std::size_t kLastAttempts = 20;
inline constexpr int kFewestAttempts = 5;  // before an item can count as reached
// A single time is clipped at this many target times: a pause to read or rest says little about
// the item, and unclipped it would hold the average up for dozens of attempts.
inline constexpr double kLongestTimeTargets = 4;

struct ItemFigures {
  int attempts = 0;        // every time the item was expected
  int timed = 0;           // attempts typed on their own, right, with a time
  double smoothedMs = 0;   // per character, moving average of the timed attempts
  std::vector<bool> last;  // right or wrong, the last kLastAttempts, oldest first
  int LastRight() const;
};

// The figures of items (GBK characters or two-character words) over tests, oldest test first.
// A character counts where the text expected it; its time only where it was typed right on its
// own (a commit of one character). A word counts where the text has its two characters in a row,
// right when both are, timed when it was committed as one word.
std::map<std::string, ItemFigures> CourseFigures(const std::vector<records::TestDetail>& tests,
                                                 const std::set<std::string>& items,
                                                 const CourseTarget& target);

// The same for one more test on figures of the tests before it: a learner who keeps the figures
// need not count every test again.
void AddCourseFigures(std::map<std::string, ItemFigures>& figures, const records::TestDetail& test,
                      const std::set<std::string>& items, const CourseTarget& target);

}  // namespace learn
