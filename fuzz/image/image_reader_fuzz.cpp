// Any bytes into the image reader: it must fail cleanly or give a model that writes back and
// reads again to the same model. An odd first byte reseals the checks of the rest first, so
// the fuzzer also reaches the section parsers behind them.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "image/dump.h"
#include "image/image.h"
#include "platform/gbk.h"
#include "tests/image/image_bytes.h"

// The GBK converters are opened once and kept; open them before the first input so the
// per-input leak check does not count them. They are never closed, so runs use
// LSAN_OPTIONS=suppressions=tests/sanitize/lsan.supp for the report at exit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  (void)gbk::ToUtf8("\xD6\xD0");
  (void)gbk::FromUtf8("中");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) image_test::Reseal(bytes);
  auto read = image::ReadImage(bytes);
  if (!read.Ok()) {
    if (read.Error().kind == image::ErrorKind::None || read.Error().message.empty()) std::abort();
    return 0;
  }
  auto written = image::WriteImage(read.Value());
  if (!written.Ok()) std::abort();
  auto again = image::ReadImage(written.Value());
  if (!again.Ok() || !(again.Value() == read.Value())) std::abort();
  if (!image::DumpImage(bytes).Ok()) std::abort();
  return 0;
}
