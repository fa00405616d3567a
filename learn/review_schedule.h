#pragma once
// The review schedule of one character or word: FSRS (version 4.5, its published default
// weights). FSRS rather than SM-2 because it carries an explicit forgetting curve (the chance of
// recall after t days), which orders what is due by how likely it is forgotten and which the
// learner simulation can reuse; and because items here are typed whenever a text holds them, not
// when they are due, and FSRS counts a review made early or late by the recall at that moment
// where SM-2 ignores the delay. A failure lowers the stability instead of throwing all of it away.

#include "records/item_memory.h"

namespace learn {

enum class Grade { Again = 1, Hard = 2, Good = 3, Easy = 4 };

// Wrong is Again; right is Hard when recalled in more than twice the learner's median recall time,
// Easy in at most half of it, Good otherwise (and always Good without a median).
Grade GradeOf(bool right, double recallMs, double medianRecallMs);

// The item after its review on day (days since 1970-01-01), the first review of that day.
records::ItemMemory Review(records::ItemMemory memory, Grade grade, int day);

// The chance that the item is recalled on day.
double Retrievability(const records::ItemMemory& memory, int day);

// Days from the last review until the next one is due (at 90 % recall), at least one.
int IntervalDays(const records::ItemMemory& memory);
bool IsDue(const records::ItemMemory& memory, int day);

// Failed this many times after it was first recalled: a leech, shown with its code card.
inline constexpr int kLeechLapses = 8;
inline bool IsLeech(const records::ItemMemory& memory) {
  return memory.lapses >= kLeechLapses;
}

// A right attempt's recall + execution time into the item's usual time.
void AddTime(records::ItemMemory& memory, double ms);

}  // namespace learn
