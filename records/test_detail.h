#pragma once
// The detail of one test: for every counted character what was expected, what came, the keys
// pressed for it and how long it took. Kept beside the record file, one set per record line.

#include <cstdint>
#include <string>
#include <vector>

class CodeTable;

namespace records {

struct CharDetail {
  std::string expected;  // GBK character of the text at that place (empty past the line's end)
  std::string typed;     // GBK character that was typed
  bool right = false;
  // Keys pressed for it, in order, as the characters the filter saw (8 = Backspace). Empty for
  // the second and later characters of a word committed at once.
  std::string keys;
  std::string code;   // the code it was committed with; empty for English keys and punctuation
  int wordChars = 1;  // characters of the commit it starts; 0: not the first of its commit
  std::string shortestCode;      // of the typed character, from the code table; empty: none
  int shortestKeys = 0;          // its letters plus the selection key when one is needed; 0: none
  std::int64_t recallMs = 0;     // from the previous counted character to the first key
  std::int64_t executionMs = 0;  // from the first key to the moment it was counted
  // For each of keys: the time since the key before it (the first key: since the previous
  // counted character).
  std::vector<std::int32_t> keyMs;
  // Why it went wrong, or took the long way ("key", "long-way", … from learn/diagnosis.h); empty
  // when it went right by its shortest way or cannot be told.
  std::string cause;
  friend bool operator==(const CharDetail&, const CharDetail&) = default;
};

// How often one key was pressed where another was right.
struct KeyConfusion {
  char expected = 0;
  char typed = 0;
  int count = 0;
  friend bool operator==(const KeyConfusion&, const KeyConfusion&) = default;
};

struct TestDetail {
  std::string recordLine;  // the test's record line without its CR LF
  bool chinese = true;     // most expected characters are double-byte
  std::vector<CharDetail> chars;
  // Saved before causes and confusions were kept: the chars' causes are empty and confusions is.
  bool diagnosed = false;
  std::vector<KeyConfusion> confusions = {};
};

// Chinese when at least half of the expected characters are double-byte (an empty test counts as
// Chinese, it shows nowhere anyway).
bool MostlyChinese(const std::vector<CharDetail>& chars);

// Gives every double-byte typed character its shortest way through the table.
void FillShortestCodes(std::vector<CharDetail>& chars, const CodeTable& table);

}  // namespace records
