#pragma once
// "错因" in the character report: how many characters went wrong for each cause, two examples of
// each, and the keys most often pressed where another was right.

#include <string>
#include <vector>

#include "ime/code_table.h"
#include "learn/diagnosis.h"
#include "records/test_detail.h"

namespace learn {

struct CauseExample {
  std::string ch;     // GBK: the expected character or key
  std::string keys;   // UTF-8: what was typed, as keys ("jhk 空格")
  std::string gave;   // GBK: what that gave
  std::string right;  // UTF-8: the right code ("khk", "pxb 空格"); empty for English keys
  friend bool operator==(const CauseExample&, const CauseExample&) = default;
};

struct CauseCount {
  Cause cause = Cause::None;
  int count = 0;
  std::vector<CauseExample> examples;  // at most two, of different characters, newest first
};

struct CauseReport {
  std::vector<CauseCount> chinese;  // in the order of precedence, causes that occurred
  std::vector<CauseCount> english;
  std::vector<records::KeyConfusion> chineseConfusions;  // most first, at most kTopConfusions
  std::vector<records::KeyConfusion> englishConfusions;
  static constexpr std::size_t kExamples = 2;
  static constexpr std::size_t kTopConfusions = 5;
};

// tests oldest first and diagnosed (DiagnoseOlder); table gives the right codes of the examples.
CauseReport BuildCauseReport(const std::vector<records::TestDetail>& tests, const CodeTable& table);

// The section as rich text (UTF-8), headed "错因".
std::string CauseReportHtml(const CauseReport& report);

// "把 l 打成 k：12 次"
std::string ConfusionWords(const records::KeyConfusion& confusion);

// What a cause means to the learner ("末码（识别码）错").
std::string CauseTitle(Cause cause, bool chinese);

}  // namespace learn
