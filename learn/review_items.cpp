/*
 * Turns the per-character detail of typing tests into spaced-repetition states and lists what is
 * due from them. Attempts cuts a test into items, FoldTests grades and reviews them with the
 * schedule's functions, and DueFirst filters and sorts the resulting states. MemoryStatesOf joins
 * these to the stored file, folding old tests in only when the file is not yet marked as replayed.
 * Tests must be folded oldest first, because each review builds on the state the one before it
 * left.
 */
#include "learn/review_items.h"

#include <algorithm>

#include "learn/growth_data.h"
#include "learn/review_schedule.h"
#include "records/detail_store.h"

namespace learn {

namespace {

// A double-byte GBK character outside the symbol rows (A1-A9): a Chinese character.
bool IsHanzi(std::string_view c) {
  if (c.size() != 2) return false;
  const auto lead = static_cast<unsigned char>(c[0]);
  const auto trail = static_cast<unsigned char>(c[1]);
  return lead >= 0x81 && lead <= 0xFE && !(lead >= 0xA1 && lead <= 0xA9) && trail >= 0x40 &&
         trail != 0x7F && trail <= 0xFE;
}

double MedianRecall(const std::vector<Attempt>& attempts) {
  constexpr std::size_t kFewest = 5;  // fewer timed right attempts say nothing of the usual time
  std::vector<double> recalls;
  for (const Attempt& a : attempts)
    if (a.right && a.timed) recalls.push_back(a.recallMs);
  // The 0 reaches GradeOf as "no median", which then grades every right attempt Good.
  if (recalls.size() < kFewest) return 0;
  // Only the middle element needs its sorted place; with an even count this takes the upper of the
  // two middle values.
  std::nth_element(recalls.begin(), recalls.begin() + recalls.size() / 2, recalls.end());
  return recalls[recalls.size() / 2];
}

}  // namespace

// The year is counted from March, so that a leap day falls at its end. For 1970-01-01: y = 1969,
// era = 4, yoe = 369, doy = 306, doe = 135080, and 4 * 146097 + 135080 - 719468 = 0.
int DayNumber(const DateTime& date) {
  // Days from civil, proleptic Gregorian.
  const int y = date.year - (date.month <= 2);
  // Division truncates towards zero, so negative years are shifted first to get the floor.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

std::vector<Attempt> Attempts(const records::TestDetail& test) {
  std::vector<Attempt> attempts;
  const auto& chars = test.chars;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const records::CharDetail& c = chars[i];
    if (c.wordChars == 0) continue;  // inside a word, which counts as a whole
    // At least one character, and never past the end of the test when a word's length runs over
    // it.
    const std::size_t end = std::min(chars.size(), i + std::max(1, c.wordChars));
    Attempt a{{},
              true,
              !c.keys.empty(),
              static_cast<double>(c.recallMs),
              static_cast<double>(c.recallMs + c.executionMs)};
    bool chinese = true;
    for (std::size_t j = i; j < end; ++j) {
      chinese = chinese && IsHanzi(chars[j].expected);
      a.item += chars[j].expected;
      a.right = a.right && chars[j].right;
    }
    // One non-Chinese character drops the whole item, so a word that includes punctuation is not
    // reviewed at all.
    if (chinese) attempts.push_back(std::move(a));
  }
  return attempts;
}

std::vector<records::ItemMemory> FoldTests(const std::vector<records::TestDetail>& tests,
                                           const records::MemoryStates& states) {
  records::MemoryStates changed;
  for (const records::TestDetail& test : tests) {
    const auto start = ParseRecordLine(test.recordLine);
    // Without a readable record line there is no day to review on, so the test is left out.
    if (!test.chinese || !start) continue;
    const int day = DayNumber(start->start);
    const std::vector<Attempt> attempts = Attempts(test);
    const double median = MedianRecall(attempts);
    for (const Attempt& a : attempts) {
      auto it = changed.find(a.item);
      // The stored state is copied in only at the item's first appearance; later attempts and
      // later tests continue from the changed copy, while states itself stays untouched.
      if (it == changed.end()) {
        const auto before = states.find(a.item);
        it = changed
                 .emplace(a.item, before != states.end() ? before->second
                                                         : records::ItemMemory{.item = a.item})
                 .first;
      }
      records::ItemMemory& m = it->second;
      // Review sets lastDay, so a second attempt on the same day fails this test and cannot move
      // the schedule again. The reviews check lets a new item through whatever its lastDay holds.
      if (m.reviews == 0 || m.lastDay != day)
        m = Review(m, GradeOf(a.right, a.recallMs, median), day);
      if (a.right && a.timed) AddTime(m, a.timeMs);
    }
  }
  std::vector<records::ItemMemory> result;
  result.reserve(changed.size());
  for (auto& [item, m] : changed) result.push_back(std::move(m));
  return result;
}

std::vector<DueItem> DueFirst(const records::MemoryStates& states, int day) {
  std::vector<DueItem> items;
  for (const auto& [item, m] : states) {
    const bool due = IsDue(m, day), leech = IsLeech(m);
    if (due || leech) items.push_back({item, due, leech, Retrievability(m, day), m.lapses});
  }
  std::stable_sort(items.begin(), items.end(), [](const DueItem& a, const DueItem& b) {
    // Groups before recall: a due item at 0.85 precedes a leech not yet due at 0.60. Equal items
    // keep the order of the states.
    return a.due != b.due ? a.due : a.recall < b.recall;
  });
  return items;
}

records::MemoryStates MemoryStatesOf(const std::string& detailPath,
                                     const std::vector<std::string>& recordLines) {
  records::StoredMemories stored = records::LoadMemories(detailPath);
  if (!stored.replayed)
    for (records::ItemMemory& m :
         FoldTests(records::LoadTestDetails(detailPath, recordLines), stored.states))
      stored.states[m.item] = std::move(m);
  return std::move(stored.states);
}

std::vector<DueItem> DueItems(const std::string& detailPath,
                              const std::vector<std::string>& recordLines, int day) {
  return DueFirst(MemoryStatesOf(detailPath, recordLines), day);
}

}  // namespace learn
