/*
 * Finds character borders in GBK bytes, converts between GBK and UTF-8 through iconv, and trims,
 * splits, replaces and parses such text. Borders are judged from the lead byte alone, so a scan
 * must start on the first byte of a character. Both conversions and the check for a GBK form run
 * through Convert, which borrows a converter kept per thread. The trimming functions return views
 * into the caller's text, which must outlive them.
 */
#include "platform/gbk.h"

#include <iconv.h>

#include <cerrno>

namespace gbk {

// The width comes from the lead byte only: a lone lead byte at the end still gives 2, so pos plus
// the width can pass the end of the text.
std::size_t CharWidthAt(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return 0;
  return IsSingle(text[pos]) ? 1 : 2;
}

// For a one-byte character followed by two two-byte ones and maxBytes 4, pos goes to 1, then 3;
// the next character would end at 5, so the result is 3.
std::size_t WholeCharPrefix(std::string_view text, std::size_t maxBytes) {
  std::size_t limit = std::min(maxBytes, text.size());
  std::size_t pos = 0;
  while (pos < limit) {
    std::size_t w = IsSingle(text[pos]) ? 1 : 2;
    if (pos + w > limit) break;
    pos += w;
  }
  return pos;
}

bool IsOneChar(std::string_view text) {
  if (text.size() == 1) return IsSingle(text[0]);
  if (text.size() != 2 || IsSingle(text[0])) return false;
  const auto trail = static_cast<unsigned char>(text[1]);
  // Tests the form only, not whether the pair has a character assigned to it.
  return trail >= 0x40 && trail != 0x7F && trail != 0xFF;
}

namespace {

// Opening a converter costs far more than converting one character, so each direction is opened
// once per thread and reset before use.
iconv_t Converter(const char* to, const char* from) {
  struct Entry {
    std::string key;
    iconv_t cd;
  };
  struct Cache : std::vector<Entry> {
    // Runs when the thread ends and closes each converter that thread opened.
    ~Cache() {
      for (auto& entry : *this) iconv_close(entry.cd);
    }
  };
  thread_local Cache cache;
  std::string key = std::string(to) + '<' + from;
  for (auto& entry : cache)
    if (entry.key == key) {
      iconv(entry.cd, nullptr, nullptr, nullptr, nullptr);
      return entry.cd;
    }
  iconv_t cd = iconv_open(to, from);
  // A failed open is not cached, so the next call tries again.
  if (cd != reinterpret_cast<iconv_t>(-1)) cache.push_back({key, cd});
  return cd;
}

// One conversion; bad or unconvertible input is replaced, never fatal.
std::string Convert(const char* to, const char* from, std::string_view in, const char* replacement,
                    bool* lossless) {
  if (lossless) *lossless = true;
  iconv_t cd = Converter(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    // Without a converter the input comes back unchanged and is reported as lossy.
    if (lossless) *lossless = false;
    return std::string(in);
  }
  std::string out;
  out.reserve(in.size() * 2);
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();
  char buffer[1024];
  while (srcLeft > 0) {
    char* dst = buffer;
    std::size_t dstLeft = sizeof buffer;
    std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer, dst - buffer);
    if (rc != static_cast<std::size_t>(-1)) continue;
    // The buffer is merely full: src and srcLeft have already moved on, so the next round resumes
    // where this one stopped.
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL: skip one input unit and put the replacement in its place.
    if (lossless) *lossless = false;
    out += replacement;
    std::size_t skip = 1;
    if (std::string_view(from) == "UTF-8") {
      unsigned char b = static_cast<unsigned char>(*src);
      skip = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
      // A broken sequence is skipped one byte at a time so no valid byte is lost.
      for (std::size_t i = 1; i < skip; ++i) {
        if (i >= srcLeft || (static_cast<unsigned char>(src[i]) & 0xC0) != 0x80) {
          skip = 1;
          break;
        }
      }
    } else if (!IsSingle(*src) && srcLeft >= 2) {
      skip = 2;
    }
    skip = std::min(skip, srcLeft);
    src += skip;
    srcLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return out;
}

}  // namespace

namespace {
bool IsAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}
}  // namespace

std::string FromUtf8(std::string_view utf8) {
  // ASCII bytes are the same in both encodings, so such text needs no converter.
  if (IsAscii(utf8)) return std::string(utf8);
  return Convert("GBK", "UTF-8", utf8, "?", nullptr);
}

std::string ToUtf8(std::string_view gbkText) {
  if (IsAscii(gbkText)) return std::string(gbkText);
  return Convert("UTF-8", "GBK", gbkText, "\xEF\xBF\xBD", nullptr);
}

// Runs the full conversion and keeps only the flag, so malformed UTF-8 gives false as well.
bool EncodesInGbk(std::string_view utf8) {
  bool lossless = true;
  Convert("GBK", "UTF-8", utf8, "?", &lossless);
  return lossless;
}

bool IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    std::size_t extra;
    unsigned cp;
    if (b < 0x80) {
      ++i;
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      extra = 1, cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2, cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3, cp = b & 0x07;
    } else {
      return false;
    }
    // The last byte needed is at i + extra; a sequence cut off by the end of the text is invalid.
    if (i + extra >= bytes.size()) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      unsigned char c = static_cast<unsigned char>(bytes[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 0x82 and ends as
      // 0x20AC.
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += extra + 1;
  }
  return true;
}

// A GBK trail byte is at least 0x40, so a space at the end is never half of a character.
std::string_view TrimRight(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.substr(0, end);
}

std::string_view TrimLeft(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  return text.substr(start);
}

std::string_view Trim(std::string_view text) {
  return TrimLeft(TrimRight(text));
}

// Empty parts are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty part. The
// search goes by bytes, so a separator below 0x40, such as a comma, cannot match inside a two-byte
// character.
std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  // An empty separator would match at start forever.
  if (separator.empty()) {
    parts.emplace_back(text);
    return parts;
  }
  std::size_t start = 0;
  while (true) {
    std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, at - start));
    start = at + separator.size();
  }
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string out;
  std::size_t start = 0;
  while (true) {
    std::size_t at = text.find(from, start);
    if (at == std::string_view::npos) break;
    out.append(text.substr(start, at - start));
    out.append(to);
    // Continues behind the match in the source, so inserted text is not searched again: replacing
    // "aa" by "b" in "aaa" gives "ba".
    start = at + from.size();
  }
  out.append(text.substr(start));
  return out;
}

long long ToNumber(std::string_view text) {
  // Spaces go everywhere, also between digits: "- 1 2x" becomes "-12x" and gives -12.
  std::string digits;
  for (char c : text)
    if (c != ' ') digits += c;
  std::size_t i = 0;
  bool negative = false;
  if (i < digits.size() && (digits[i] == '-' || digits[i] == '+')) negative = digits[i++] == '-';
  long long value = 0;
  for (; i < digits.size() && digits[i] >= '0' && digits[i] <= '9'; ++i) {
    // Checked before the multiplication, so there is still room for one more digit without
    // overflow. Further digits are dropped and the value so far is returned.
    if (value > 100000000000000000LL) break;  // far beyond anything the program counts
    value = value * 10 + (digits[i] - '0');
  }
  return negative ? -value : value;
}

}  // namespace gbk
