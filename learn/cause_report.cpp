/*
 * Gathers the diagnosed errors of many tests into counts per cause, with a few examples and the
 * most confused keys, and renders them as HTML. BuildCauseReport goes over the tests twice: first
 * to collect the characters whose codes it needs, so that the table is searched in one call, then
 * from the newest test to the oldest to count. Examples are kept in the order they are met, so the
 * backward walk is what favours the newest tests. CauseReportHtml works from the finished report
 * alone.
 */
#include "learn/cause_report.h"

#include <algorithm>
#include <map>
#include <set>

#include "ime/code_ways.h"
#include "learn/key_hint.h"
#include "platform/gbk.h"

namespace learn {

namespace {

// Space and backspace (code 8) get visible signs, because as raw characters they could not be seen
// in the report.
std::string KeyText(char key) {
  if (key == ' ') return "空格";
  if (key == 8) return "←";
  return std::string(1, key);
}

// Keys as the learner pressed them: letters run together, the rest apart.
std::string KeysText(std::string_view keys) {
  std::string text;
  bool letters = false;
  for (char key : keys) {
    const bool letter = key >= 'a' && key <= 'z';
    // A space is left out only between two letters in a row: the keys a, b, 1, c become "ab 1 c".
    if (!text.empty() && !(letter && letters)) text += ' ';
    text += KeyText(key);
    letters = letter;
  }
  return text;
}

// Meant for text between tags: quotes pass unchanged, so the result does not suit an attribute
// value. Going byte by byte does not harm UTF-8, as these three ASCII characters never occur
// inside a longer sequence.
std::string Escaped(std::string_view utf8) {
  std::string out;
  for (char c : utf8) {
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '&')
      out += "&amp;";
    else
      out += c;
  }
  return out;
}

// The answer depends on the cause. After a wrong choice the code itself was right, so it is
// repeated with the key that picks the expected character. After a long way it is the first way,
// the one with the fewest keys. Otherwise it is the way closest to what was typed, so the learner
// sees the smallest correction. Without any way it is empty.
std::string RightWay(const records::CharDetail& c, Cause cause, const std::vector<CodeWay>& ways,
                     const CodeTable& table) {
  if (ways.empty()) return {};
  if (cause == Cause::Choice) {
    const int index = CandidateIndex(table, c.code, c.expected);
    const std::string key = ChoiceKey(index);
    return c.code + " " + (key == "space" ? "空格" : key);
  }
  if (cause == Cause::LongWay) return ways.front().code;
  return ClosestCode(ways, c.code);
}

void Count(std::vector<CauseCount>& counts, Cause cause, CauseExample example) {
  auto found = std::find_if(counts.begin(), counts.end(),
                            [&](const CauseCount& k) { return k.cause == cause; });
  // Inserting may move the vector's storage, so found must take the iterator that insert returns.
  if (found == counts.end()) found = counts.insert(counts.end(), {cause, 0, {}});
  ++found->count;
  // Three errors on one character raise the count by 3 but leave one example, which keeps room for
  // a different character.
  const bool seen = std::any_of(found->examples.begin(), found->examples.end(),
                                [&](const CauseExample& e) { return e.ch == example.ch; });
  if (!seen && found->examples.size() < CauseReport::kExamples)
    found->examples.push_back(std::move(example));
}

// The map delivers the pairs in key order and the sort is stable, so pairs with equal counts stay
// in that order and the cut gives the same list for the same input.
std::vector<records::KeyConfusion> Top(const std::map<std::pair<char, char>, int>& counts) {
  std::vector<records::KeyConfusion> top;
  for (const auto& [keys, count] : counts) top.push_back({keys.first, keys.second, count});
  std::stable_sort(top.begin(), top.end(),
                   [](const auto& a, const auto& b) { return a.count > b.count; });
  if (top.size() > CauseReport::kTopConfusions) top.resize(CauseReport::kTopConfusions);
  return top;
}

// Compares the enum values, so the order in which Cause declares its enumerators decides the order
// of the rows. Each cause has one entry, so there are no ties to settle.
void SortByPrecedence(std::vector<CauseCount>& counts) {
  std::sort(counts.begin(), counts.end(),
            [](const CauseCount& a, const CauseCount& b) { return a.cause < b.cause; });
}

std::string Section(const std::vector<CauseCount>& counts, bool chinese) {
  std::string html = "<table cellspacing='0' cellpadding='2' width='100%'>";
  for (const CauseCount& k : counts) {
    html += "<tr><td><b>" + CauseTitle(k.cause, chinese) + "</b></td><td>" +
            std::to_string(k.count) + " 次</td><td>";
    bool first = true;
    for (const CauseExample& e : k.examples) {
      if (!first) html += "；";
      first = false;
      html += "<b>" + Escaped(gbk::ToUtf8(e.ch)) + "</b> ";
      // English examples have no right code to show, so they name only what was typed.
      html += chinese ? Escaped(e.keys) + "→" + Escaped(gbk::ToUtf8(e.gave)) + "，应为 " + e.right
                      : "打成 " + Escaped(e.keys);
    }
    html += "</td></tr>";
  }
  return html + "</table>";
}

std::string Confusions(const std::vector<records::KeyConfusion>& top) {
  std::string html;
  for (const records::KeyConfusion& k : top) html += "<li>" + Escaped(ConfusionWords(k)) + "</li>";
  return html.empty() ? html : "<ul style='margin:0'>" + html + "</ul>";
}

}  // namespace

std::string CauseTitle(Cause cause, bool chinese) {
  switch (cause) {
    case Cause::Choice:
      return "选错了候选字";
    case Cause::Swap:
      return "两码颠倒";
    case Cause::LastKey:
      return "末码（识别码或末根）错";
    case Cause::Neighbour:
      return chinese ? "手误（按到旁边的键）" : "按到旁边的键";
    case Cause::Key:
      return "字根记错了键";
    case Cause::Split:
      return "拆分错误";
    case Cause::LongWay:
      return "打对但多按了键";
    case Cause::Case:
      return "大小写（Shift）";
    case Cause::Other:
      return "其他键";
    // None has no title and gives an empty string; BuildCauseReport skips it before counting.
    case Cause::None:
      break;
  }
  return {};
}

std::string ConfusionWords(const records::KeyConfusion& confusion) {
  return "把 " + KeyText(confusion.expected) + " 打成 " + KeyText(confusion.typed) + "：" +
         std::to_string(confusion.count) + " 次";
}

CauseReport BuildCauseReport(const std::vector<records::TestDetail>& tests,
                             const CodeTable& table) {
  CauseReport report;
  std::set<std::string, std::less<>> expected;
  for (const records::TestDetail& test : tests)
    for (const records::CharDetail& c : test.chars)
      if (c.expected.size() == 2 && !c.cause.empty()) expected.insert(c.expected);
  const auto ways = WaysToType(table, expected);
  static const std::vector<CodeWay> kNoWays;
  std::map<std::pair<char, char>, int> chinese, english;
  for (auto test = tests.rbegin(); test != tests.rend(); ++test) {
    // Confusions are sorted by the language of the test, whereas the errors below go by the length
    // of the expected text: a one-byte character in a Chinese test counts under English.
    for (const records::KeyConfusion& k : test->confusions)
      (test->chinese ? chinese : english)[{k.expected, k.typed}] += k.count;
    for (const records::CharDetail& c : test->chars) {
      const Cause cause = CauseFromName(c.cause);
      if (cause == Cause::None) continue;
      if (c.expected.size() == 1) {
        Count(report.english, cause,
              {c.expected, KeyText(c.typed.empty() ? 0 : c.typed[0]), c.typed, {}});
        continue;
      }
      const auto found = ways.find(c.expected);
      // A character the table does not know is still counted; its example just has an empty right
      // code. The empty vector is static so that own can refer to it without a copy.
      const std::vector<CodeWay>& own = found == ways.end() ? kNoWays : found->second;
      Count(report.chinese, cause,
            {c.expected, KeysText(c.keys), c.typed, RightWay(c, cause, own, table)});
    }
  }
  SortByPrecedence(report.chinese);
  SortByPrecedence(report.english);
  report.chineseConfusions = Top(chinese);
  report.englishConfusions = Top(english);
  return report;
}

std::string CauseReportHtml(const CauseReport& report) {
  std::string html = "<h4>错因</h4>";
  // Only the cause lists decide this, so confusions without any counted cause are not shown.
  if (report.chinese.empty() && report.english.empty())
    return html + "<p style='color:gray'>暂无</p>";
  if (!report.chinese.empty()) html += "<p>五笔：</p>" + Section(report.chinese, true);
  if (!report.chineseConfusions.empty())
    html += "<p>最常按错的编码键：</p>" + Confusions(report.chineseConfusions);
  if (!report.english.empty()) html += "<p>英文：</p>" + Section(report.english, false);
  if (!report.englishConfusions.empty())
    html += "<p>英文最常按错的键：</p>" + Confusions(report.englishConfusions);
  return html;
}

}  // namespace learn
