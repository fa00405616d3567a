#pragma once
// Turns dictionary rows into ktq.wb bytes.
//
// Kept: codes of 1 to 4 letters a..z, except those starting with 'z' (Wubi 86 gives no character a
// 'z' code; the source files its symbol tables there), and words whose every character is a
// double-byte GBK character. A repeated word under the same code is kept once.
//
// Order within a part: by code (so the one-letter code comes first), and within one code the
// GB2312 words before the rest, each group by weight, highest first. The sort is stable, so
// equal weights keep the source's order.

#include <cstddef>
#include <string>
#include <vector>

#include "data/wubi/dict_source.h"

namespace ktq {

struct BuildStats {
  std::size_t entries = 0;     // written to the table
  std::size_t badCode = 0;     // code not 1..4 letters a..z
  std::size_t symbolCode = 0;  // code starting with 'z'
  std::size_t notGbk = 0;      // word with a character outside double-byte GBK
  std::size_t tooLong = 0;     // word whose length cannot stand in the length byte
  std::size_t duplicates = 0;  // same word under the same code again
};

struct BuildResult {
  std::string table;
  BuildStats stats;
};

BuildResult BuildTable(const std::vector<SourceRow>& rows);

}  // namespace ktq
