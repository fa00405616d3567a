// Random record-file bytes: LoadHistory must read them safely, agree with a plain split of the
// bytes, and leave the file positioned at its end.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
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

const std::string& ScratchPath() {
  static const std::string path = [] {
    std::string pattern = "/tmp/records-fuzz-XXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd >= 0) ::close(fd);
    return pattern;
  }();
  return path;
}

}  // namespace

// The GBK converters are opened once and kept for the life of the process on purpose.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:__gconv_open\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // A plain write: the synced platform write would limit the run to a few hundred inputs a second.
  {
    std::ofstream out(ScratchPath(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) return 0;
  }
  files::Handle recordFile = files::Open(ScratchPath(), files::OpenMode::ReadWrite);
  if (recordFile == 0) return 0;
  std::vector<std::string> history = records::LoadHistory(recordFile);
  if (history != Expected(bytes)) std::abort();
  if (files::Position(recordFile) != static_cast<std::int64_t>(size)) std::abort();
  files::Close(recordFile);
  return 0;
}
