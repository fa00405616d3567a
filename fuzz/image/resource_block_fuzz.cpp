// Any file bytes into the resource-block finder and the icon splitter: clean failure, or a
// table that encodes and is found again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "image/resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto table = image::FindResourceBlock(bytes);
  if (table.Ok()) {
    auto again = image::FindResourceBlock(image::EncodeResourceBlock(table.Value()));
    if (!again.Ok() || !(again.Value() == table.Value())) std::abort();
  }
  (void)image::ImageFromExecutable(bytes);
  (void)image::IconResources(bytes, image::kIconGroupId, 1);
  return 0;
}
