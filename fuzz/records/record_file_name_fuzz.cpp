// Random user names: the record file name must stay a visible entry of "jl" and must give the
// name back, which proves that two names never share a file.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/gbk.h"
#include "records/record_file_name.h"

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  std::abort();
}

std::string Unescape(std::string_view escaped) {
  std::string out;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] != '%') {
      out += escaped[i];
      continue;
    }
    if (i + 2 >= escaped.size()) std::abort();
    out += static_cast<char>(HexValue(escaped[i + 1]) * 16 + HexValue(escaped[i + 2]));
    i += 2;
  }
  return out;
}

// The name a file name came from, by the rule of record_file_name.h.
std::string NameOf(std::string_view file) {
  std::string base = gbk::FromUtf8(file.substr(0, file.size() - 3));
  return base.starts_with('%') ? Unescape(std::string_view(base).substr(1)) : base;
}

}  // namespace

// The GBK converters are opened once and kept for the life of the process on purpose.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:__gconv_open\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string name(reinterpret_cast<const char*>(data), size);
  std::string file = records::RecordFileName(name);
  if (file.size() < 4 || !file.ends_with(".jl") || file.front() == '.') std::abort();
  if (file.find('/') != std::string::npos || file.find('\0') != std::string::npos) std::abort();
  if (!gbk::IsValidUtf8(file)) std::abort();
  if (NameOf(file) != name) std::abort();
  return 0;
}
