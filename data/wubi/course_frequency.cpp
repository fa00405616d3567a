/*
 * Ranks single characters and two-character words by weight and writes the result as C++ source.
 * RankByWeight filters the rows and merges duplicates, Take sorts and joins the winners, and
 * FrequencySource wraps both byte strings in functions, using Literal to escape them.
 */
#include "data/wubi/course_frequency.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "data/wubi/ktq_table.h"
#include "platform/gbk.h"

namespace ktq {

namespace {

struct Ranked {
  std::string word;  // GBK
  double weight;
  std::size_t first;  // order of its first row
};

// The limit counts entries, not bytes: 3000 characters give up to 6000 bytes. The stable sort
// keeps equal weights in source order.
std::string Take(std::vector<Ranked> ranked, std::size_t most) {
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const Ranked& a, const Ranked& b) { return a.weight > b.weight; });
  std::string joined;
  for (std::size_t i = 0; i < ranked.size() && i < most; ++i) joined += ranked[i].word;
  return joined;
}

// Escaped bytes, so the generated file is plain ASCII whatever the compiler's source charset.
std::string Literal(const std::string& bytes) {
  std::string text = "\"";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Every byte is escaped, so no plain hex digit can follow an escape and be read as part of it.
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(bytes[i]));
    text += hex;
    if (i % 40 == 39 && i + 1 < bytes.size()) text += "\"\n    \"";
  }
  return text + "\"";
}

}  // namespace

FrequencyLists RankByWeight(const std::vector<SourceRow>& rows, std::size_t mostChars,
                            std::size_t mostWords) {
  std::vector<Ranked> chars, words;
  std::unordered_map<std::string, std::size_t> charAt, wordAt;
  for (const SourceRow& row : rows) {
    // IsValidCode refuses an empty code, so reading code[0] after it is sound.
    if (!IsValidCode(row.code) || row.code[0] == 'z') continue;
    std::string word = gbk::FromUtf8(row.word);
    if (!IsDoubleByteGbk(word) || !IsGb2312(word)) continue;
    auto& list = word.size() == 2 ? chars : words;
    auto& at = word.size() == 2 ? charAt : wordAt;
    if (word.size() != 2 && word.size() != 4) continue;
    // The maps hold positions in the lists, which stay valid because sorting waits until all rows
    // are merged. Rows of one word weighing 10 and then 50 leave one entry with 50.
    auto [found, added] = at.emplace(word, list.size());
    if (added)
      list.push_back({std::move(word), row.weight, list.size()});
    else
      list[found->second].weight = std::max(list[found->second].weight, row.weight);
  }
  return {Take(std::move(chars), mostChars), Take(std::move(words), mostWords)};
}

std::string FrequencySource(const FrequencyLists& lists) {
  return "// Made by mosuo-coursefreq from the Wubi dictionary; not to be edited.\n"
         "#include \"learn/course_frequency.h\"\n\n"
         "namespace learn {\n\n"
         "std::string_view CourseCharsByFrequency() {\n"
         "  static constexpr char kChars[] =\n    " +
         Literal(lists.chars) +
         ";\n  return {kChars, sizeof kChars - 1};\n}\n\n"
         "std::string_view CourseWordsByFrequency() {\n"
         "  static constexpr char kWords[] =\n    " +
         Literal(lists.words) +
         ";\n  return {kWords, sizeof kWords - 1};\n}\n\n"
         "}  // namespace learn\n";
}

}  // namespace ktq
