#pragma once
// Plain byte search for the code table. A code pattern starts with its code-length byte, which
// stands in nearly every entry, so a search that stops at every occurrence of the first byte
// crawls; this one tests the first and the last byte of the pattern sixteen places at a time.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Position of the first occurrence of pattern in text at or after from; npos when there is none.
// Same answers as std::string_view::find.
std::size_t FindBytes(std::string_view text, std::string_view pattern, std::size_t from);

// Every place in a text where one given byte stands, by the two bytes after it, kept in order so
// that the search for that byte and two others reads a few kilobytes of index instead of the
// whole text. Answers as FindBytes does for such three-byte patterns. The text must outlive it and
// stay unchanged, and be shorter than 4 GB (a longer one is left unindexed: nothing found).
class LeadByteIndex {
 public:
  LeadByteIndex(std::string_view text, char lead);
  // The first place at or after from where lead, second and third stand; npos if none.
  std::size_t Find(char second, char third, std::size_t from) const;
  const char* Text() const { return text_; }

 private:
  const char* text_;
  std::vector<std::uint32_t> places_;  // by the two bytes after the lead, then by place
};
