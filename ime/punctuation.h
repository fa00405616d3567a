#pragma once
// The full-width punctuation the ASCII punctuation keys turn into, as one GBK byte text: each of
// the 32 keys is directly followed by its replacement (two bytes, or four for "^", "_", "'" and
// the double quote, whose pairs are opening and closing quote or a doubled character). The code
// lookup window reads the same text backwards, from a replacement to its key.

#include <cstddef>
#include <string>
#include <string_view>

// 104 bytes and a terminating zero, in stored order.
extern const char punctuationTable[105];

inline std::string_view PunctuationTableText() {
  return {punctuationTable, 104};
}

// Byte offset of key among the key positions of punctuationTable, or -1 when the byte is no key.
// A byte inside a replacement is never taken for a key.
int FindPunctuationKey(unsigned char key);

// The keys whose replacement holds the double-byte character ch, in stored order; empty when no
// key gives it (also for anything that is not one whole double-byte character).
std::string PunctuationKeysFor(std::string_view ch);

// The replacement for key, empty when it is no key. A quote takes the half of its pair at the
// toggle's offset (0 opening, 2 closing) and flips that toggle.
std::string PunctuationReplacement(unsigned char key, int& doubleQuoteToggle,
                                   int& singleQuoteToggle);
