#pragma once
// The weak-character drill: a test text made of the learner's weakest Chinese characters and
// words of the code table that contain them.

#include <cstdint>
#include <string>
#include <vector>

#include "ime/code_table.h"
#include "records/test_detail.h"

namespace learn {

// Chinese characters counted before a drill can be made, and how many weak ones it needs.
inline constexpr int kDrillMinChars = 200;
inline constexpr std::size_t kDrillMinWeak = 3;
inline constexpr std::size_t kDrillWeakChars = 12;
inline constexpr std::size_t kDrillLineBytes = 52;
inline constexpr int kDrillLines = 28;  // four pages

// The weakest Chinese characters, weakest first: wrong often, slow to recall against the
// learner's own usual time, keys wasted. Empty when fewer than kDrillMinChars Chinese characters
// were counted or fewer than kDrillMinWeak characters stand out.
std::vector<std::string> WeakCharacters(const std::vector<records::TestDetail>& tests);

// Items due for review that a drill takes, before the weak characters.
inline constexpr std::size_t kDrillDueItems = 12;

// kDrillLines lines of at most kDrillLineBytes bytes of double-byte GBK characters, each item on
// its own and a character also in words of the table; the same seed gives the same lines. The
// items of dueFirst (characters or words due for review) open the text in their order, then come
// back among the weak characters.
std::vector<std::string> DrillLines(const std::vector<std::string>& weak, const CodeTable& table,
                                    std::uint32_t seed,
                                    const std::vector<std::string>& dueFirst = {});

// The lines as the text file of a test (CR LF after each line).
std::string DrillText(const std::vector<std::string>& lines);

}  // namespace learn
