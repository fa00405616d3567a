// Writes a user's record file and test detail with twenty generated results, for looking at the
// growth chart and the character report (screenshots, end-to-end runs). Not a test.
// Usage: learn_growth_fixture APP_DIR USER_NAME_UTF8
// Reads ktq.wb, dj.ktq and english.ktq from APP_DIR; the learner it makes up is slow on a few
// characters, gets some wrong, types a few common characters by their full codes, and gets faster
// from test to test. The results are two a day over the ten days before today, so that the
// forecast has a pace; 经 opens each Chinese test, right on the first day and wrong on each day
// after: a leech, due today. The memory states are folded in as the program does.

#include <cstdio>
#include <ctime>
#include <random>
#include <set>

#include "ime/code_ways.h"
#include "learn/review_items.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "records/detail_store.h"
#include "records/record_file.h"
#include "records/record_line.h"

namespace {

std::vector<std::string> Characters(const std::string& text, bool doubleByteOnly) {
  std::vector<std::string> chars;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t w = gbk::CharWidthAt(text, i);
    const std::string c = text.substr(i, w);
    if ((w == 2) == doubleByteOnly && c != "\r" && c != "\n") chars.push_back(c);
    i += w;
  }
  return chars;
}

struct Learner {
  std::mt19937 random{20261213};
  std::set<std::string> weak, longCodes;
  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }
};

records::CharDetail Type(Learner& l, const std::string& expected, const std::vector<CodeWay>* ways,
                         int progress) {
  records::CharDetail c;
  c.expected = c.typed = expected;
  const bool weak = l.weak.count(expected) > 0;
  c.right = l.Between(0, 99) >= (weak ? 35 : 4);
  if (!c.right) c.typed = expected.size() == 2 ? gbk::FromUtf8("的") : "x";
  c.recallMs = weak ? l.Between(1500, 3200) : l.Between(900, 1500) - progress * 10;
  if (ways && !ways->empty()) {
    const CodeWay& shortest = ways->front();
    const CodeWay& used = l.longCodes.count(expected) ? ways->back() : shortest;
    c.code = used.code;
    c.keys = used.code + (used.keys > static_cast<int>(used.code.size()) ? " " : "");
    if (weak && l.Between(0, 2) == 0) c.keys = used.code.substr(0, 1) + "\b" + c.keys;
    c.shortestCode = shortest.code;
    c.shortestKeys = shortest.keys;
    c.executionMs = 120 * static_cast<std::int64_t>(c.keys.size());
  } else {
    c.keys = expected.size() == 1 ? expected : ",";
  }
  return c;
}

// The local date days before today, at the given time.
DateTime DaysAgo(int days, int hour, int minute) {
  const std::time_t then = std::time(nullptr) - static_cast<std::time_t>(days) * 86400;
  std::tm local{};
  localtime_r(&then, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, hour, minute, 7};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s APP_DIR USER_NAME\n", argv[0]);
    return 2;
  }
  const std::string appDir = std::string(argv[1]) + "/", user = gbk::FromUtf8(argv[2]);
  const CodeTable table = CodeTable::FromBytes(files::ReadWhole(appDir + "ktq.wb").value_or(""));
  const auto chinese = Characters(files::ReadWhole(appDir + "dj.ktq").value_or(""), true);
  const auto english = Characters(files::ReadWhole(appDir + "english.ktq").value_or(""), false);
  if (chinese.size() < 400 || english.size() < 400) return 1;
  std::set<std::string, std::less<>> wanted(chinese.begin(), chinese.end());
  const auto ways = WaysToType(table, wanted);

  Learner l;
  for (int i = 0; i < 8; ++i) l.weak.insert(chinese[static_cast<std::size_t>(37 * i + 11)]);
  for (const char* c : {"的", "是", "了", "我", "不"}) l.longCodes.insert(gbk::FromUtf8(c));

  files::Handle recordFile = records::ReopenRecordFile(appDir, user);
  std::vector<std::string> lines;
  for (int test = 0; test < 20; ++test) {
    const bool isEnglish = test % 4 == 3;
    const int progress = test * 3;
    records::TestDetail detail;
    const auto& source = isEnglish ? english : chinese;
    const std::size_t from = static_cast<std::size_t>(l.Between(0, 200));
    if (!isEnglish) {
      const std::string leech = gbk::FromUtf8("经");
      auto found = ways.find(leech);
      detail.chars.push_back(Type(l, leech, found == ways.end() ? nullptr : &found->second, 0));
      detail.chars.back().right = test < 2;
      detail.chars.back().typed = test < 2 ? leech : gbk::FromUtf8("的");
    }
    for (std::size_t i = 0; i < 150; ++i) {
      const std::string& ch = source[(from + i) % source.size()];
      auto found = ways.find(ch);
      detail.chars.push_back(Type(l, ch, found == ways.end() ? nullptr : &found->second, progress));
    }
    int right = 0;
    for (const auto& c : detail.chars) right += c.right;
    const int speed =
        isEnglish ? 80 + 4 * test + l.Between(-10, 10) : 32 + 3 * test + l.Between(-6, 6);
    const int accuracy = right * 100 / static_cast<int>(detail.chars.size());
    const DateTime start = DaysAgo(10 - test / 2, 19 + test % 2, 5 * test % 60);
    const std::string line = records::FormatRecordLine(
        start, gbk::FromUtf8(isEnglish ? "英文" : (test % 2 ? "中文二" : "中文一")),
        gbk::FromUtf8("5分00秒"), std::to_string(speed), std::to_string(speed * 5),
        std::to_string(accuracy));
    records::AppendRecord(recordFile, line);
    detail.recordLine = line.substr(0, line.size() - 2);
    detail.chinese = !isEnglish;
    lines.push_back(detail.recordLine);
    if (!records::SaveTestDetail(records::DetailFilePath(appDir, user), detail, lines,
                                 learn::FoldTests))
      return 1;
  }
  files::Close(recordFile);
  return 0;
}
