/*
 * Builds a launcher's bytes by cutting off a trailing resource block, if one is found, and
 * appending a new one, so attaching again does not stack blocks.
 */
#include "data/image/attach.h"

#include <cstdint>

#include "image/resources.h"

namespace image_description {

std::string_view WithoutResourceBlock(std::string_view fileBytes) {
  if (!image::FindResourceBlock(fileBytes).Ok()) return fileBytes;
  // A found block is well formed: table, u32 check, u64 table length, trailer.
  const std::size_t lengthAt = fileBytes.size() - image::kResourceTrailer.size() - 8;
  std::uint64_t tableLength = 0;
  // The length is little-endian: going from the highest byte down, bytes 2C 01 and six zeros give
  // 300.
  for (int i = 7; i >= 0; --i) {
    tableLength = tableLength << 8 | static_cast<unsigned char>(fileBytes[lengthAt + i]);
  }
  // With 1000 program bytes and a 300-byte table, lengthAt is 1304, and 1304 - 4 - 300 = 1000.
  return fileBytes.substr(0, lengthAt - 4 - tableLength);
}

image::Result<std::string> AttachResources(std::string_view executable, std::string_view image,
                                           std::string_view ico) {
  auto icons = image::IconResources(ico, image::kIconGroupId, 1);
  if (!icons.Ok()) return icons.Error();
  image::ResourceTable table;
  table.push_back(
      {image::kRtRcData, image::kProgramImageId, image::kLanguageChinesePrc, std::string(image)});
  for (auto& r : icons.Value()) table.push_back(std::move(r));
  return image::AppendResourceBlock(std::string(WithoutResourceBlock(executable)), table);
}

}  // namespace image_description
