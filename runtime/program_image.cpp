/*
 * Gets the program image out of an executable in three steps that the caller runs in order.
 * ReadResourceTail fetches just the end of the file, LoadProgramImage finds and checks the image
 * in those bytes, and PublishConstants copies its named constants into the application's store.
 * The first two report failure through their results, so constants need only be published from an
 * image that passed.
 */
#include "runtime/program_image.h"

#include <algorithm>

#include "app/builtin_resources.h"
#include "image/builtin_constants.h"
#include "image/image.h"
#include "image/resources.h"
#include "platform/files.h"

namespace runtime {

namespace {

// What ends a resource block: u32 check, u64 table length, the trailer.
constexpr std::int64_t kBlockTail = 4 + 8 + 8;

// Reads the little-endian length at bytes 4 to 11, after the check; bytes 2C 01 followed by six
// zeros give 300. The tail must hold at least 12 bytes.
std::uint64_t TableLength(std::string_view tail) {
  std::uint64_t length = 0;
  for (int i = 11; i >= 4; --i) length = length << 8 | static_cast<unsigned char>(tail[i]);
  return length;
}

// All or nothing: a short read counts as a failure, so callers never see a partial block.
std::optional<std::string> ReadAt(files::Handle file, std::int64_t position, std::int64_t count) {
  if (!files::Seek(file, position)) return std::nullopt;
  std::string bytes = files::Read(file, static_cast<std::size_t>(count));
  if (static_cast<std::int64_t>(bytes.size()) != count) return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<std::string> ReadResourceTail(const std::string& path) {
  const files::Handle file = files::Open(path, files::OpenMode::Read);
  if (!file) return std::nullopt;
  const std::int64_t size = files::Length(file);
  std::optional<std::string> tail;
  // A file shorter than the 20-byte tail is read whole instead of seeking before its start.
  if (size >= 0) tail = ReadAt(file, size - std::min(size, kBlockTail), std::min(size, kBlockTail));
  if (tail && tail->size() == kBlockTail && tail->substr(12) == image::kResourceTrailer) {
    const std::uint64_t table = TableLength(*tail);
    // Bounds the length before it is made signed: a 1000-byte file allows a table of at most 980.
    // With a larger value the seek position would be negative, so the 20-byte tail is returned as
    // it is.
    if (table <= static_cast<std::uint64_t>(size - kBlockTail)) {
      const auto block = static_cast<std::int64_t>(table) + kBlockTail;
      tail = ReadAt(file, size - block, block);
    }
  }
  files::Close(file);
  return tail;
}

image::Result<image::Image> LoadProgramImage(std::string_view executableBytes,
                                             std::uint32_t imageId) {
  auto table = image::FindResourceBlock(executableBytes);
  if (!table.Ok()) return table.Error();
  const image::Resource* resource = image::LookupResource(table.Value(), image::kRtRcData, imageId);
  if (!resource) {
    return image::ImageError{image::ErrorKind::NotFound,
                             "no program image (RT_RCDATA " + std::to_string(imageId) + ")"};
  }
  auto img = image::ReadImage(resource->bytes);
  if (!img.Ok()) return img;
  const image::ObjectId startup = img.Value().program.startupWindow;
  const image::Window* window = image::FindWindow(img.Value(), startup);
  // A sound image can still belong to another program, so the start-up window's name is checked as
  // well.
  if (!window || window->name != builtin::kStartupWindowName) {
    return image::ImageError{
        image::ErrorKind::BadRecord,
        "the start-up window is not " + std::string(builtin::kStartupWindowName)};
  }
  return img;
}

void PublishConstants(const image::Image& image) {
  for (const auto& named : builtin::kConstantNames) {
    // Names whose constant is absent from the image are skipped without an error.
    if (const image::Constant* constant = image::FindConstant(image, named.id)) {
      builtin::SetResource(named.name, constant->bytes);
    }
  }
}

}  // namespace runtime
