/*
 * Reads the root chart from text, one key per line with six fields separated by bars, and checks
 * it against the standard key layout. ReadRootChart loads the bytes and passes them to
 * ParseRootChart, which walks the lines, has ParseKey fill and check each key, and stops at the
 * first error with its line number. A chart is returned only when the whole text passes, so its
 * users can rely on 25 distinct letter keys. StandardArea supplies the reference that every area
 * field must match.
 */
#include "learn/root_chart.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/files.h"

namespace learn {

namespace {

// The regions in order, each with its keys from place 1 to 5.
constexpr std::array<std::string_view, 5> kRegionKeys = {"gfdsa", "hjklm", "trewq", "yuiop",
                                                         "nbvcx"};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // The '\r' is trimmed so that files with CRLF line ends parse the same; lines are cut at '\n'
  // only.
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Keeps empty parts, so a line with an empty field still has its full count; n separators always
// give n + 1 parts.
std::vector<std::string_view> Split(std::string_view line, std::string_view separator) {
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = line.find(separator, from);
    parts.push_back(Trim(line.substr(from, at == std::string_view::npos ? at : at - from)));
    if (at == std::string_view::npos) return parts;
    from = at + separator.size();
  }
}

std::vector<Root> ParseRoots(std::string_view field) {
  std::vector<Root> roots;
  for (std::string_view token : Split(field, " ")) {
    // Runs of spaces yield empty tokens, and so does an empty field, which gives a key without
    // roots.
    if (token.empty()) continue;
    // A trailing '*' marks a root that is only a component; the mark is not part of the drawn
    // text.
    const bool component = token.back() == '*';
    if (component) token.remove_suffix(1);
    roots.push_back({std::string(token), !component});
  }
  return roots;
}

// One key line; empty error when it is good.
std::string ParseKey(std::string_view line, RootKey& key) {
  const std::vector<std::string_view> fields = Split(line, "|");
  if (fields.size() != 6) return "应有 6 栏，却有 " + std::to_string(fields.size()) + " 栏";
  if (fields[0].size() != 1 || !std::isalpha(static_cast<unsigned char>(fields[0][0])))
    return "键位不是一个字母: " + std::string(fields[0]);
  key.letter = static_cast<char>(std::tolower(static_cast<unsigned char>(fields[0][0])));
  if (StandardArea(key.letter) == 0) return "Z 键没有字根";
  const std::string area(fields[1]);
  // The length and digit tests come first and short-circuit, so stoi only sees two digits and
  // cannot throw.
  if (area.size() != 2 || !std::isdigit(static_cast<unsigned char>(area[0])) ||
      !std::isdigit(static_cast<unsigned char>(area[1])) ||
      std::stoi(area) != StandardArea(key.letter))
    return "区位 " + area + " 不是 " + std::string(fields[0]) + " 键的区位";
  key.area = std::stoi(area);
  key.keyName = fields[2];
  key.shortCode = fields[3];
  if (key.keyName.empty() || key.shortCode.empty()) return "缺少键名字或一级简码";
  key.roots = ParseRoots(fields[4]);
  key.mnemonic = fields[5];
  return {};
}

}  // namespace

const RootKey* RootChart::Key(char letter) const {
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  for (const RootKey& key : keys_)
    if (key.letter == lower) return &key;
  return nullptr;
}

int StandardArea(char letter) {
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  // Region and place both count from 1: h is the first key of the second string, giving 21, and a
  // is the fifth of the first, giving 15.
  for (std::size_t region = 0; region < kRegionKeys.size(); ++region) {
    const std::size_t place = kRegionKeys[region].find(lower);
    if (place != std::string_view::npos && lower != 0)
      return static_cast<int>((region + 1) * 10 + place + 1);
  }
  return 0;
}

ChartRead ParseRootChart(std::string_view utf8) {
  if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
  std::vector<RootKey> keys;
  int lineNumber = 0;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    std::size_t end = utf8.find('\n', pos);
    if (end == std::string_view::npos) end = utf8.size();
    const std::string_view line = Trim(utf8.substr(pos, end - pos));
    // Steps over the '\n'; on a last line without one, pos passes the size and ends the loop.
    pos = end + 1;
    // Counts blank and comment lines too, so that the number in an error matches what a text
    // editor shows.
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    RootKey key;
    std::string error = ParseKey(line, key);
    // Only asked when ParseKey succeeded, since the letter may not be set otherwise.
    if (error.empty() && std::any_of(keys.begin(), keys.end(),
                                     [&](const RootKey& k) { return k.letter == key.letter; }))
      error = "键位重复: " + std::string(1, static_cast<char>(std::toupper(key.letter)));
    if (!error.empty()) return {std::nullopt, "第 " + std::to_string(lineNumber) + " 行: " + error};
    keys.push_back(std::move(key));
  }
  // ParseKey refuses z and duplicates are refused above, so 25 keys means exactly one for each
  // letter from a to y.
  if (keys.size() != 25)
    return {std::nullopt, "字根表应有 25 个键，却有 " + std::to_string(keys.size()) + " 个"};
  return {RootChart(std::move(keys)), {}};
}

ChartRead ReadRootChart(const std::string& path) {
  const auto bytes = files::ReadWhole(path);
  return bytes ? ParseRootChart(*bytes) : ChartRead{std::nullopt, "文件没找到"};
}

}  // namespace learn
