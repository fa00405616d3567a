#pragma once
// The Wubi 86 root chart (data/wubi/roots86.txt): for each of the 25 letter keys its area, its
// key-name root, its level-1 short code, its other roots and its mnemonic. Texts are UTF-8: the
// chart is only drawn, never compared with typed GBK text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace learn {

struct Root {
  std::string text;
  bool character = true;  // a character of its own (成字字根), not only a component
  friend bool operator==(const Root&, const Root&) = default;
};

struct RootKey {
  char letter = 0;  // 'a' … 'y'
  int area = 0;     // region * 10 + place: 11 … 55
  std::string keyName;
  std::string shortCode;  // the character the letter alone gives
  std::vector<Root> roots;
  std::string mnemonic;
  int Region() const { return area / 10; }
};

class RootChart {
 public:
  explicit RootChart(std::vector<RootKey> keys) : keys_(std::move(keys)) {}
  const std::vector<RootKey>& Keys() const { return keys_; }
  // The key of a letter (either case); null for 'z' and anything else.
  const RootKey* Key(char letter) const;

 private:
  std::vector<RootKey> keys_;
};

struct ChartRead {
  std::optional<RootChart> chart;
  std::string error;  // "第 N 行: …" when chart is empty
};

ChartRead ParseRootChart(std::string_view utf8);
// The chart in a file; error "文件没找到" when it cannot be read.
ChartRead ReadRootChart(const std::string& path);

// The area a letter has in the 86 standard (11 … 55); 0 for 'z' and non-letters.
int StandardArea(char letter);

}  // namespace learn
