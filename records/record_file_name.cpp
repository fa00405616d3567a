#include "records/record_file_name.h"

#include "platform/gbk.h"

namespace records {

namespace {

bool IsUnsafeAscii(unsigned char b) {
  return b < 32 || b == 127 || b == '/' || b == '\\';
}

// Width of the character at pos under the rule of the header: 1 or 2, or 0 for an invalid byte.
// A pair counts only when it is one non-ASCII character both ways; the converter would otherwise
// accept a lone lead byte followed by an ASCII byte such as "/".
std::size_t CharWidth(std::string_view name, std::size_t pos) {
  if (static_cast<unsigned char>(name[pos]) < 0x80) return 1;
  if (pos + 1 >= name.size()) return 0;
  std::string_view pair = name.substr(pos, 2);
  std::string utf8 = gbk::ToUtf8(pair);
  for (unsigned char b : utf8)
    if (b < 0x80) return 0;
  return gbk::FromUtf8(utf8) == pair ? 2 : 0;
}

bool IsPlain(std::string_view name) {
  if (name.empty() || name[0] == '.' || name[0] == '%') return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (std::size_t pos = 0; pos < name.size();) {
    std::size_t width = CharWidth(name, pos);
    if (width == 0) return false;
    if (width == 1 && IsUnsafeAscii(static_cast<unsigned char>(name[pos]))) return false;
    pos += width;
  }
  return true;
}

void AppendEscaped(std::string& out, unsigned char b) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '%';
  out += kHex[b >> 4];
  out += kHex[b & 0xF];
}

// The escaped form, still GBK: only valid characters are left as they are.
std::string Escape(std::string_view name) {
  std::string out = "%";
  for (std::size_t pos = 0; pos < name.size();) {
    std::size_t width = CharWidth(name, pos);
    unsigned char b = static_cast<unsigned char>(name[pos]);
    if (width == 2) {
      out.append(name.substr(pos, 2));
      pos += 2;
      continue;
    }
    if (width == 0 || IsUnsafeAscii(b) || b == '%' || b == '.')
      AppendEscaped(out, b);
    else
      out += static_cast<char>(b);
    ++pos;
  }
  return out;
}

}  // namespace

std::string RecordFileName(std::string_view userName) {
  std::string base = IsPlain(userName) ? std::string(userName) : Escape(userName);
  return gbk::ToUtf8(base) + ".jl";
}

std::string RecordDirectory(std::string_view appDir) {
  std::string dir(appDir);
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir + "jl";
}

std::string RecordFilePath(std::string_view appDir, std::string_view userName) {
  return RecordDirectory(appDir) + "/" + RecordFileName(userName);
}

}  // namespace records
