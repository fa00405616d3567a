// mosuo-textconv: turns a UTF-8 text kept in the repository into the GBK, CR LF file the program
// reads at run time, and refuses (naming file and line) any text the program could not show or a
// test could not use.
//
//   mosuo-textconv [--max-line-bytes N] <source.utf8> <target>
//
// Exit status: 0 converted, 1 the text failed a check, 2 wrong arguments or a file error.

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/gbk.h"

namespace {

struct Options {
  std::optional<std::size_t> maxLineBytes;
  std::string source;
  std::string target;
};

constexpr const char* kUsage = "usage: mosuo-textconv [--max-line-bytes N] <source> <target>\n";

std::optional<Options> ParseArguments(int argc, char** argv) {
  Options options;
  std::vector<std::string_view> files;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--max-line-bytes") {
      if (++i >= argc) return std::nullopt;
      std::string_view value = argv[i];
      std::size_t n = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
      if (ec != std::errc() || end != value.data() + value.size() || n == 0) return std::nullopt;
      options.maxLineBytes = n;
    } else {
      files.push_back(arg);
    }
  }
  if (files.size() != 2) return std::nullopt;
  options.source = files[0];
  options.target = files[1];
  return options;
}

// The UTF-8 character starting at pos (its whole byte sequence).
std::string_view Utf8CharAt(std::string_view text, std::size_t pos) {
  unsigned char b = static_cast<unsigned char>(text[pos]);
  std::size_t width = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
  return text.substr(pos, width);
}

std::string Utf8Hex(std::string_view ch) {
  std::string hex;
  char buffer[4];
  for (unsigned char b : ch) {
    std::snprintf(buffer, sizeof buffer, "%02X", b);
    if (!hex.empty()) hex += ' ';
    hex += buffer;
  }
  return hex;
}

// Checks one source line (without its line break) and returns its GBK form, or an error text.
std::optional<std::string> ConvertLine(std::string_view line, const Options& options,
                                       std::string& gbkLine) {
  if (!gbk::IsValidUtf8(line)) return "not valid UTF-8";
  for (std::size_t pos = 0; pos < line.size();) {
    std::string_view ch = Utf8CharAt(line, pos);
    if (!gbk::EncodesInGbk(ch))
      return "character '" + std::string(ch) + "' (UTF-8 " + Utf8Hex(ch) + ") has no GBK form";
    pos += ch.size();
  }
  gbkLine = gbk::FromUtf8(line);
  if (!options.maxLineBytes) return std::nullopt;
  if (gbkLine.size() > *options.maxLineBytes)
    return "line is " + std::to_string(gbkLine.size()) + " GBK bytes, more than " +
           std::to_string(*options.maxLineBytes);
  if (!gbkLine.empty() && gbkLine.back() == ' ') return "line ends with a space";
  return std::nullopt;
}

// Converts the whole text; reports every bad line so one build run shows all of them.
std::optional<std::string> ConvertText(std::string_view text, const Options& options) {
  std::string out;
  out.reserve(text.size());
  bool failed = false;
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string gbkLine;
    if (auto error = ConvertLine(line, options, gbkLine)) {
      std::fprintf(stderr, "%s:%zu: %s\n", options.source.c_str(), lineNumber, error->c_str());
      failed = true;
      continue;
    }
    out += gbkLine;
    out += "\r\n";
  }
  if (failed) return std::nullopt;
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<Options> options = ParseArguments(argc, argv);
  if (!options) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::optional<std::string> text = files::ReadWhole(options->source);
  if (!text) {
    std::fprintf(stderr, "%s: cannot read the file\n", options->source.c_str());
    return 2;
  }
  std::optional<std::string> converted = ConvertText(*text, *options);
  if (!converted) return 1;
  if (!files::WriteWhole(options->target, *converted)) {
    std::fprintf(stderr, "%s: cannot write the file\n", options->target.c_str());
    return 2;
  }
  return 0;
}
