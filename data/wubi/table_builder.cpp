/*
 * Builds the code table in memory from dictionary rows. Each row passes through Admit, which
 * either counts the reason for refusing it or yields a candidate with its word in GBK. The
 * candidates are then sorted once as a whole, and that order carries over into the parts, since
 * entries are only ever appended. Repeats are dropped after the sort, and the 26 parts are joined
 * last.
 */
#include "data/wubi/table_builder.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_set>

#include "data/wubi/ktq_table.h"
#include "platform/gbk.h"

namespace ktq {

namespace {

struct Candidate {
  std::string code;
  std::string word;  // GBK
  double weight;
  bool simplified;
};

// Checks one row and converts its word; nullopt (and a count in stats) when it is left out.
std::optional<Candidate> Admit(const SourceRow& row, BuildStats& stats) {
  // This check comes first because the later steps rely on it: code[0] must exist, and BuildTable
  // uses it as an index from 'a'.
  if (!IsValidCode(row.code)) {
    ++stats.badCode;
    return std::nullopt;
  }
  if (row.code[0] == 'z') {
    ++stats.symbolCode;
    return std::nullopt;
  }
  // Unconvertible characters come back as '?', which the double-byte check refuses.
  std::string word = gbk::FromUtf8(row.word);
  if (!IsDoubleByteGbk(word)) {
    ++stats.notGbk;
    return std::nullopt;
  }
  if (!IsStorableWordLength(word.size() / 2)) {
    ++stats.tooLong;
    return std::nullopt;
  }
  const bool simplified = IsGb2312(word);
  return Candidate{row.code, std::move(word), row.weight, simplified};
}

// A prefix compares as smaller, so "a" precedes "aa". Under one code, a GB2312 word of weight 5
// still precedes another word of weight 900.
bool Before(const Candidate& a, const Candidate& b) {
  if (a.code != b.code) return a.code < b.code;
  if (a.simplified != b.simplified) return a.simplified;
  return a.weight > b.weight;
}

}  // namespace

BuildResult BuildTable(const std::vector<SourceRow>& rows) {
  BuildResult result;
  std::vector<Candidate> candidates;
  candidates.reserve(rows.size());
  for (const SourceRow& row : rows)
    if (auto candidate = Admit(row, result.stats)) candidates.push_back(std::move(*candidate));
  std::stable_sort(candidates.begin(), candidates.end(), Before);

  std::array<std::string, kPartCount> parts;
  std::unordered_set<std::string> seen;  // code '\0' word, so the best-ranked copy stays
  for (const Candidate& c : candidates) {
    if (!seen.insert(c.code + '\0' + c.word).second) {
      ++result.stats.duplicates;
      continue;
    }
    // A refused entry adds no bytes and is not counted, so entries matches what the parts hold.
    if (AppendEntry(parts[c.code[0] - 'a'], c.code, c.word)) ++result.stats.entries;
  }
  std::size_t size = kPartCount - 1;
  for (const auto& part : parts) size += part.size();
  result.table.reserve(size);
  for (std::size_t i = 0; i < kPartCount; ++i) {
    // Empty parts keep their separator, since a part's position tells its letter. Admit refuses
    // 'z' codes, so the last part is empty and the table ends with '#'.
    if (i > 0) result.table += kPartSeparator;
    result.table += parts[i];
  }
  return result;
}

}  // namespace ktq
