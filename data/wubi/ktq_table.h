#pragma once
// The ktq.wb Wubi code table: 26 parts, one per first code letter a..z, joined by '#'. A part is a
// plain run of entries [L][L code letters][N][N double-byte GBK characters]; the entries with the
// part's one-letter code come before every longer code, because the keystroke search for longer
// codes starts at the one-letter entry.
//
// The reader works on views: a Table points into the bytes it was read from, which the caller
// keeps alive.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ktq {

inline constexpr std::size_t kPartCount = 26;
inline constexpr char kPartSeparator = '#';
inline constexpr std::size_t kMaxCodeLength = 4;

struct Entry {
  std::string_view code;  // 1 to 4 lowercase letters
  std::string_view word;  // GBK, two bytes per character
};

// True when bytes is one or more double-byte GBK characters and nothing else.
bool IsDoubleByteGbk(std::string_view bytes);
// True when every character of a double-byte GBK word lies in the GB2312 (simplified) range.
bool IsGb2312(std::string_view word);
// True for 1 to 4 letters a..z.
bool IsValidCode(std::string_view code);
// A character count fits the word-length byte when it is 1..255 and the byte can never be taken
// for the part separator or a code letter by the keystroke byte search.
bool IsStorableWordLength(std::size_t characters);
// Appends the entry's bytes to part; false, with nothing appended, when it cannot be stored.
bool AppendEntry(std::string& part, std::string_view code, std::string_view word);

// Walks the entries of one part in file order and checks each as it goes.
class PartReader {
 public:
  PartReader(std::string_view part, char letter);

  // The next entry; nullopt at the end of the part or at a malformed entry (error() says which).
  std::optional<Entry> Next();
  // Empty while everything read so far is well-formed.
  const std::string& error() const { return error_; }

 private:
  std::optional<Entry> Fail(std::string message);

  std::string_view part_;
  char letter_;
  std::size_t offset_ = 0;
  bool seenLongerCode_ = false;
  std::string error_;
};

struct ReadResult;

class Table {
 public:
  // letter is a..z.
  const std::vector<Entry>& Part(char letter) const { return parts_[letter - 'a']; }
  // Words standing under exactly this code, in file order (all of them, not only five).
  std::vector<std::string_view> Lookup(std::string_view code) const;
  std::size_t EntryCount() const;

 private:
  friend ReadResult ReadTable(std::string_view bytes);
  std::array<std::vector<Entry>, kPartCount> parts_;
};

struct ReadResult {
  std::optional<Table> table;  // set when the bytes are a well-formed table
  std::string error;           // otherwise what is wrong and where
};

// Parses and checks a whole table: exactly 26 parts, every entry well-formed and filed under its
// first letter, one-letter entries first.
ReadResult ReadTable(std::string_view bytes);

}  // namespace ktq
