#pragma once
// Why a character went wrong. A Chinese character is held against the table's codes for it: a
// slip of the finger, a root put on the wrong key, a wrong decomposition and a wrong
// identification code look different in the letters. An English key is a neighbour, a missed or
// extra Shift, or something else. Also the key confusions: which key was pressed where another
// was right.

#include <string>
#include <string_view>
#include <vector>

#include "ime/code_table.h"
#include "ime/code_ways.h"
#include "records/test_detail.h"

namespace learn {

// In order of precedence for a Chinese character: the first that fits is the cause.
enum class Cause {
  None,       // right by its shortest way, or nothing to tell from
  Choice,     // a right code, another candidate taken
  Swap,       // a right code with two neighbouring letters swapped
  LastKey,    // three or four letters, only the last differs from a right code of that length
  Neighbour,  // one letter differs and the key pressed is next to the right one
  Key,        // one letter differs: a root on the wrong key
  Split,      // two or more letters differ, or a code of another length
  LongWay,    // right, but with more keys than the shortest way
  Case,       // English: Shift missed or extra
  Other,      // English: any other key
};

// The name kept in the detail file ("last-key"); CauseFromName("") is None.
std::string_view CauseName(Cause cause);
Cause CauseFromName(std::string_view name);

// Keys next to each other on a US keyboard (the row above and below overlap by their stagger).
// Shifted characters count as their key: '!' is on '1'.
bool NextKeys(char a, char b);

// A wrong Chinese character from what was typed: rightCodes are the table's ways for the expected
// character; typedCode the letters committed; chosenRight whether the expected character was
// among typedCode's candidates (then a wrong commit is a wrong choice).
Cause ChineseCause(const std::vector<CodeWay>& rightCodes, std::string_view typedCode,
                   bool chosenRight);
Cause EnglishCause(char expected, char typed);

// The cause of one character of the detail; ways are the expected character's.
Cause CharCause(const records::CharDetail& c, const std::vector<CodeWay>* ways,
                const CodeTable& table);

// The right code with the fewest letters apart from typed, of typed's length where that ties (then
// the first in ways' order).
const std::string& ClosestCode(const std::vector<CodeWay>& ways, std::string_view typed);

// Fills every character's cause and the test's key confusions: for a Chinese character each
// letter of its code against the same place of the closest right code, for an English key the
// key expected against the key typed. Marks the test diagnosed.
void Diagnose(records::TestDetail& test, const CodeTable& table);

// Diagnoses the tests saved before diagnoses were kept.
void DiagnoseOlder(std::vector<records::TestDetail>& tests, const CodeTable& table);

}  // namespace learn
