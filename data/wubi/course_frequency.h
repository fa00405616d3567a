#pragma once
// The characters and two-character words of the dictionary ranked by its weights, for the course
// ladder. Computed at build time (mosuo-coursefreq) into a source file of the learn library.

#include <cstddef>
#include <string>
#include <vector>

#include "data/wubi/dict_source.h"

namespace ktq {

struct FrequencyLists {
  std::string chars;  // GB2312 characters, most frequent first, GBK bytes one after another
  std::string words;  // two-character GB2312 words, the same way
};

// A word's weight is the highest of its rows (short codes often carry a lower one). Rows with a
// 'z' code (the source's symbol tables) are left out; equal weights keep the source's order.
FrequencyLists RankByWeight(const std::vector<SourceRow>& rows, std::size_t mostChars,
                            std::size_t mostWords);

// The C++ source that defines learn::CourseCharsByFrequency and learn::CourseWordsByFrequency.
std::string FrequencySource(const FrequencyLists& lists);

}  // namespace ktq
