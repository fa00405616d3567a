// Random record-file bytes, read in memory: LoadHistory must read them safely, agree with a plain
// split of the bytes, and leave the file positioned at its end.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "records/record_file.h"

namespace {

std::vector<std::string> Expected(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    std::size_t end = bytes.find('\n');
    std::string line(bytes.substr(0, end));
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) break;
    lines.push_back(line);
  }
  return {lines.rbegin(), lines.rend()};
}

}  // namespace

// The GBK converters are opened once and kept for the life of the process on purpose.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:__gconv_open\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  files::Handle recordFile = files::OpenBytes(std::string(bytes));
  if (recordFile == 0) std::abort();
  std::vector<std::string> history = records::LoadHistory(recordFile);
  if (history != Expected(bytes)) std::abort();
  if (files::Position(recordFile) != static_cast<std::int64_t>(size)) std::abort();
  files::Close(recordFile);
  return 0;
}
