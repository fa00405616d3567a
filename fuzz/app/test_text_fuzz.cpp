// Pages cut from any file, as a user's own text may be anything, and settings texts read back.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/test_text.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "settings/settings_text.h"

namespace {

void CheckPage(const PageLines& page, bool chunked) {
  for (const std::string& line : page) {
    if (chunked && line.size() > kChunkBytes) std::abort();
    if (!line.empty() && line.back() == ' ') std::abort();
    if (chunked && (line.find('\r') != std::string::npos || line.find('\n') != std::string::npos))
      std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string dir = [] {
    char pattern[] = "/tmp/mosuo-fuzz-text-XXXXXX";
    return std::string(::mkdtemp(pattern)) + "/";
  }();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  files::WriteWhole(dir + "english.ktq", bytes);
  files::WriteWhole(dir + "dj.ktq", bytes);
  files::WriteWhole(dir + "mine.txt", bytes);

  const int pick = size > 0 ? data[0] : 0;
  for (TextItem item : {TextItem::English, TextItem::Chinese1, TextItem::Custom}) {
    TestText text(dir, [pick](int lo, int hi) { return lo + pick % (hi - lo + 1); });
    text.Tick(item);
    text.SetCustomCaption(dir + "mine.txt");
    text.OpenTestText();
    if (text.File() == 0) std::abort();  // the file is there: it must open
    for (int page = 0; page < 3; ++page) CheckPage(text.ReadPage(), text.Chunked());
  }

  // A settings text written back from what was read reads the same again.
  UserSettings once = ParseSettingsText(bytes);
  UserSettings twice = ParseSettingsText(FormatSettingsText(once));
  if (FormatSettingsText(once) != FormatSettingsText(twice)) std::abort();
  return 0;
}
