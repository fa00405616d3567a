// Pages cut from any bytes, as a user's own text may be anything: the Chinese line pages, the
// 52-byte chunks of the English text, and a custom text in GBK or UTF-8. All in memory.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/text_pages.h"
#include "platform/files.h"
#include "platform/gbk.h"

namespace {

// A chunk may end in a space (spaces go before lone CR and LF are removed), a Chinese line may
// not; neither holds a line break.
void CheckPage(const PageLines& page, bool chunked) {
  for (const std::string& line : page) {
    if (chunked && line.size() > kChunkBytes) std::abort();
    if (!chunked && !line.empty() && line.back() == ' ') std::abort();
    if (line.find('\n') != std::string::npos) std::abort();
    if (chunked && line.find('\r') != std::string::npos) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  (void)gbk::FromUtf8("中");  // the converters are opened once and kept
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const int pick = size > 0 ? data[0] : 0;
  for (TextItem item : {TextItem::English, TextItem::Chinese1, TextItem::Custom}) {
    TestText text("/nonexistent/", [pick](int lo, int hi) { return lo + pick % (hi - lo + 1); });
    text.Tick(item);
    if (item == TextItem::Custom) {
      if (!text.OpenCustomBytes(bytes)) std::abort();
      text.OpenFileIsBlank();
      files::Seek(text.File(), 0);
    } else {
      text.AdoptFile(files::OpenBytes(bytes));
    }
    text.OpenTestText();
    if (text.File() == 0) std::abort();  // the bytes are there: they must open
    for (int page = 0; page < 3; ++page) CheckPage(text.ReadPage(), text.Chunked());
  }
  return 0;
}
