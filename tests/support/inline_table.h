#pragma once
// A small code table written inline, in the bytes of the table file: parts in letter order with
// "#" between them, each a run of [code length][code][word length][GBK word].

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/gbk_text.h"

struct InlineEntry {
  const char* code;
  const char* word;  // UTF-8
};

inline std::string InlineTable(const std::vector<std::vector<InlineEntry>>& parts) {
  std::string bytes;
  for (std::size_t p = 0; p < parts.size(); ++p) {
    if (p > 0) bytes += '#';
    for (const InlineEntry& e : parts[p]) {
      const std::string word = G(e.word);
      bytes += static_cast<char>(std::strlen(e.code));
      bytes += e.code;
      bytes += static_cast<char>(word.size() / 2);
      bytes += word;
    }
  }
  return bytes;
}
