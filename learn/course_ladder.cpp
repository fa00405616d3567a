/*
 * Builds the ordered stages of the course from the code table, an optional root chart and two
 * frequency lists. BuildCourseLadder gathers the candidates of each step and passes them through
 * one shared set of taught items, so the order of the add calls decides which stage keeps an item
 * that several could have. Empty stages are dropped and step 4 is added in two parts, so a stage's
 * index is not its step number.
 */
#include "learn/course_ladder.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "ime/code_ways.h"
#include "platform/gbk.h"

namespace learn {

namespace {

// The first single character of each code of the given length, by code (GBK).
std::map<std::string, std::string> FirstCharOfCodes(const CodeTable& table, std::size_t length) {
  std::map<std::string, std::string> first;
  for (int part = 1; part <= table.PartCount(); ++part)
    ForEachEntry(table.Part(part), [&](std::string_view code, std::string_view word) {
      // emplace leaves an existing entry alone, so the earliest part with a code wins. The map
      // also hands the characters back sorted by code.
      if (code.size() == length && word.size() == 2) first.emplace(code, word);
      return true;
    });
  return first;
}

std::vector<std::string> Split(std::string_view joined, std::size_t width) {
  std::vector<std::string> items;
  // An incomplete item at the end is dropped: 5 bytes at width 2 give two items.
  for (std::size_t i = 0; i + width <= joined.size(); i += width)
    items.emplace_back(joined.substr(i, width));
  return items;
}

// Orders chars by their rank in the frequency list; those it lacks keep their order, last.
void ByFrequency(std::vector<std::string>& chars,
                 const std::unordered_map<std::string, int>& rank) {
  auto rankOf = [&](const std::string& c) {
    auto found = rank.find(c);
    // Ranks run from 0 to size - 1, so the size itself sorts behind every listed character.
    return found == rank.end() ? static_cast<int>(rank.size()) : found->second;
  };
  std::stable_sort(chars.begin(), chars.end(), [&](const std::string& a, const std::string& b) {
    return rankOf(a) < rankOf(b);
  });
}

// The roots the table can type, region by region: each key's key-name root, then its character
// roots.
std::vector<std::string> RootItems(const CodeTable& table, const RootChart* chart) {
  std::vector<std::string> roots;
  if (chart) {
    for (int region = 1; region <= 5; ++region) {
      // The chart is walked once per region, so its keys need not be grouped by region.
      for (const RootKey& key : chart->Keys()) {
        if (key.Region() != region) continue;
        roots.push_back(gbk::FromUtf8(key.keyName));
        for (const Root& root : key.roots)
          if (root.character) roots.push_back(gbk::FromUtf8(root.text));
      }
    }
  } else {
    // A code of one letter four times marks a key-name root here: "gggg" passes, "gggh" does not.
    for (const auto& [code, ch] : FirstCharOfCodes(table, 4))
      if (code.size() == 4 && code.find_first_not_of(code[0]) == std::string::npos)
        roots.push_back(ch);
  }
  std::set<std::string, std::less<>> wanted(roots.begin(), roots.end());
  const auto ways = WaysToType(table, wanted);
  // Drops whatever is not a single double-byte character or has no way to be typed. Duplicates
  // stay in the list; the set of taught items removes them later.
  std::erase_if(roots, [&](const std::string& r) {
    return r.size() != 2 || !gbk::IsOneChar(r) || !ways.count(r);
  });
  return roots;
}

}  // namespace

CourseLadder::CourseLadder(std::vector<CourseStage> stages) : stages_(std::move(stages)) {}

// Searches stage by stage, item by item, and PlanLesson calls it for each unlocked item, so its
// cost grows with the ladder and the learner's progress.
int CourseLadder::StageOf(std::string_view item) const {
  for (std::size_t s = 0; s < stages_.size(); ++s)
    for (const std::string& i : stages_[s].items)
      if (i == item) return static_cast<int>(s);
  return -1;
}

std::size_t CourseLadder::ItemCount() const {
  std::size_t count = 0;
  for (const CourseStage& s : stages_) count += s.items.size();
  return count;
}

CourseLadder BuildCourseLadder(const CodeTable& table, const RootChart* chart,
                               std::string_view charsByFrequency,
                               std::string_view wordsByFrequency) {
  const std::vector<std::string> frequent = Split(charsByFrequency, 2);
  std::unordered_map<std::string, int> rank;
  // A repeated character keeps its first rank and uses up no number, which keeps the ranks without
  // gaps.
  for (const std::string& c : frequent) rank.emplace(c, static_cast<int>(rank.size()));

  std::set<std::string> taught;
  auto fresh = [&](std::vector<std::string> items) {
    std::vector<std::string> kept;
    for (std::string& item : items)
      if (taught.insert(item).second) kept.push_back(std::move(item));
    return kept;
  };
  std::vector<CourseStage> stages;
  auto add = [&](int step, const char* name, std::vector<std::string> items) {
    // Filtering comes before the empty check: a stage whose items were all taught earlier is left
    // out.
    items = fresh(std::move(items));
    if (!items.empty()) stages.push_back({step, name, std::move(items)});
  };

  std::vector<std::string> levelOne, levelTwo;
  for (const auto& [code, ch] : FirstCharOfCodes(table, 1))
    if (code[0] != 'z') levelOne.push_back(ch);
  ByFrequency(levelOne, rank);
  add(1, "一级简码", std::move(levelOne));
  add(2, "键名与成字字根", RootItems(table, chart));
  for (const auto& [code, ch] : FirstCharOfCodes(table, 2))
    if (code[0] != 'z') levelTwo.push_back(ch);
  ByFrequency(levelTwo, rank);
  add(3, "二级简码", std::move(levelTwo));

  // The most frequent characters count those already taught in the steps above.
  std::vector<std::string> first, next;
  // The limits count places in the frequency list, not items left over: if 180 of the first 500
  // were taught in steps 1 to 3, the stage holds 320 and is not filled up.
  for (std::size_t i = 0; i < frequent.size() && i < kFirstCommon + kNextCommon; ++i)
    (i < kFirstCommon ? first : next).push_back(frequent[i]);
  add(4, "常用字前 500", std::move(first));
  add(4, "常用字再 1000", std::move(next));
  // Four bytes are two double-byte characters. The list is most frequent first, so cutting its end
  // keeps the commonest words.
  std::vector<std::string> words = Split(wordsByFrequency, 4);
  if (words.size() > kLadderWords) words.resize(kLadderWords);
  add(5, "常用词组", std::move(words));
  return CourseLadder(std::move(stages));
}

}  // namespace learn
