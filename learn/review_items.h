#pragma once
// The characters and words of Chinese tests as review items: each test's detail folded into their
// memory states (learn/review_schedule.h), and what is due.

#include <string>
#include <vector>

#include "platform/clock.h"
#include "records/item_memory.h"

namespace learn {

// Days since 1970-01-01 of a date.
int DayNumber(const DateTime& date);

// One typed character, or a word committed at once, as a review item.
struct Attempt {
  std::string item;  // GBK: the expected character or word
  bool right = false;
  bool timed = false;  // its keys were pressed for it (not a word's later character)
  double recallMs = 0;
  double timeMs = 0;  // recall + execution
};

// The attempts of a test, in order: characters of the text typed one by one and words committed
// at once, Chinese characters only (no punctuation).
std::vector<Attempt> Attempts(const records::TestDetail& test);

// The Chinese tests (oldest first) into states: the first attempt of an item on a day is its
// review, graded against the median recall time of the test's right attempts; every right
// attempt updates its usual time. Returns the states that changed; the day is the record line's.
std::vector<records::ItemMemory> FoldTests(const std::vector<records::TestDetail>& tests,
                                           const records::MemoryStates& states);

struct DueItem {
  std::string item;  // GBK
  bool due = false;
  bool leech = false;
  double recall = 0;  // chance of recall today
  int lapses = 0;
  friend bool operator==(const DueItem&, const DueItem&) = default;
};

// The items due on day, least likely recalled first, then the leeches not due yet, the same way.
std::vector<DueItem> DueFirst(const records::MemoryStates& states, int day);

// The memory states of a user's detail file, with the tests of recordLines folded in where the
// file has not had them folded yet (a file saved before memory states were kept).
records::MemoryStates MemoryStatesOf(const std::string& detailPath,
                                     const std::vector<std::string>& recordLines);

// DueFirst for a user's detail file: what the course and the weak-character drill take first.
std::vector<DueItem> DueItems(const std::string& detailPath,
                              const std::vector<std::string>& recordLines, int day);

}  // namespace learn
