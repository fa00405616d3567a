/*
 * Folds typing tests into running figures per course item. CourseFigures starts with an empty map
 * and passes each test to AddCourseFigures; the average and the window of last attempts both
 * depend on order, so tests must be added oldest first. One position in the text can count twice:
 * for its character and for the word it begins.
 */
#include "learn/course_figures.h"

#include <algorithm>

namespace learn {

namespace {

void Attempt(ItemFigures& f, bool right) {
  ++f.attempts;
  f.last.push_back(right);
  if (f.last.size() > kLastAttempts) f.last.erase(f.last.begin());
}

// The first time sets the average, later ones move it by a tenth. With a 1000 ms target and an
// average of 1000, a time of 9000 is clipped to 4000 and gives 1300.
void Time(ItemFigures& f, double msPerChar, const CourseTarget& target) {
  msPerChar = std::min(msPerChar, kLongestTimeTargets * target.MsPerChar());
  f.smoothedMs =
      f.timed == 0 ? msPerChar : f.smoothedMs + kSpeedSmoothing * (msPerChar - f.smoothedMs);
  ++f.timed;
}

std::int64_t Took(const records::CharDetail& c) {
  return c.recallMs + c.executionMs;
}

}  // namespace

int ItemFigures::LastRight() const {
  return static_cast<int>(std::count(last.begin(), last.end(), true));
}

void AddCourseFigures(std::map<std::string, ItemFigures>& figures, const records::TestDetail& test,
                      const std::set<std::string>& items, const CourseTarget& target) {
  if (!test.chinese) return;
  const auto& chars = test.chars;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const records::CharDetail& c = chars[i];
    if (c.expected.size() != 2) continue;
    if (items.count(c.expected)) {
      // Creates the entry at the first attempt, so an item never expected has none.
      ItemFigures& f = figures[c.expected];
      Attempt(f, c.right);
      if (c.right && c.wordChars == 1 && !c.keys.empty() && Took(c) > 0)
        Time(f, static_cast<double>(Took(c)), target);
    }
    if (i + 1 < chars.size() && chars[i + 1].expected.size() == 2) {
      const records::CharDetail& d = chars[i + 1];
      const std::string word = c.expected + d.expected;
      if (!items.count(word)) continue;
      // Words may overlap: in a text ABC both AB and BC get an attempt. The time is halved because
      // the target is per character.
      ItemFigures& f = figures[word];
      Attempt(f, c.right && d.right);
      if (c.right && d.right && c.wordChars == 2 && !c.keys.empty())
        Time(f, static_cast<double>(Took(c) + Took(d)) / 2, target);
    }
  }
}

std::map<std::string, ItemFigures> CourseFigures(const std::vector<records::TestDetail>& tests,
                                                 const std::set<std::string>& items,
                                                 const CourseTarget& target) {
  std::map<std::string, ItemFigures> figures;
  for (const records::TestDetail& test : tests) AddCourseFigures(figures, test, items, target);
  return figures;
}

}  // namespace learn
