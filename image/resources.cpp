/*
 * Packs resources into a block at the end of an executable, finds them again and builds icon
 * resources from an ICO file. Finding works backwards: the trailer proves a block is there, the
 * length before it locates the table, and the check must match before the table is parsed.
 * Extracting the program image runs through that same path and then looks up one fixed entry.
 */
#include "image/resources.h"

#include "image/byte_io.h"
#include "image/container.h"

namespace image {

namespace {

constexpr std::size_t kTailSize = 4 + 8 + 8;  // check, length, trailer

ImageError Damaged(std::string what) {
  return {ErrorKind::DamagedResourceBlock, "resource block: " + std::move(what)};
}

std::uint64_t LoadU64(const char* p) {
  // The low word comes first. The high word is widened before the shift, because shifting a 32-bit
  // value by 32 is undefined.
  return LoadU32(p) | (static_cast<std::uint64_t>(LoadU32(p + 4)) << 32);
}

Result<ResourceTable> ParseTable(std::string_view bytes) {
  ByteReader r(bytes, "resource block");
  std::uint32_t count = 0;
  ResourceTable table;
  // An entry with no bytes still takes four 32-bit words, hence 16.
  if (r.U32(count) && r.CountFits(count, 16, "resource")) {
    for (std::uint32_t i = 0; i < count && !r.Failed(); ++i) {
      Resource res;
      if (r.U32(res.type) && r.U32(res.id) && r.U32(res.language) && r.Prefixed(res.bytes)) {
        table.push_back(std::move(res));
      }
    }
  }
  // Whatever kind of failure the reader met, callers see DamagedResourceBlock with the reader's
  // message.
  if (!r.ExpectEnd("the table"))
    return ImageError{ErrorKind::DamagedResourceBlock, r.Error().message};
  return table;
}

}  // namespace

std::string EncodeResourceBlock(const ResourceTable& table) {
  ByteWriter w;
  w.U32(static_cast<std::uint32_t>(table.size()));
  for (const auto& res : table) {
    w.U32(res.type);
    w.U32(res.id);
    w.U32(res.language);
    w.Prefixed(res.bytes);
  }
  // Taken before the check is appended, so it counts the table alone; DataCheck likewise runs on
  // the table before its result is added.
  const std::uint64_t length = w.Size();
  w.U32(DataCheck(w.Out()));
  w.U32(static_cast<std::uint32_t>(length));
  w.U32(static_cast<std::uint32_t>(length >> 32));
  w.Bytes(kResourceTrailer);
  return w.Take();
}

std::string AppendResourceBlock(std::string fileBytes, const ResourceTable& table) {
  fileBytes += EncodeResourceBlock(table);
  return fileBytes;
}

Result<ResourceTable> FindResourceBlock(std::string_view fileBytes) {
  // The size test comes first so that the subtractions here and below cannot wrap.
  if (fileBytes.size() < kTailSize ||
      fileBytes.substr(fileBytes.size() - kResourceTrailer.size()) != kResourceTrailer) {
    return ImageError{ErrorKind::NoResourceBlock, "resource block: none at the end of the file"};
  }
  // In a file of 1000 bytes tail is 980; a stored length of 100 puts the table at bytes 880 to
  // 979.
  const std::size_t tail = fileBytes.size() - kTailSize;
  const std::uint64_t length = LoadU64(fileBytes.data() + tail + 4);
  // Without this test tail - length would wrap around.
  if (length > tail) return Damaged("length " + std::to_string(length) + " runs past the start");
  const std::string_view table = fileBytes.substr(tail - length, length);
  if (DataCheck(table) != LoadU32(fileBytes.data() + tail)) return Damaged("data check mismatch");
  return ParseTable(table);
}

const Resource* LookupResource(const ResourceTable& table, std::uint32_t type, std::uint32_t id) {
  for (const auto& res : table) {
    if (res.type == type && res.id == id) return &res;
  }
  return nullptr;
}

Result<std::string> ImageFromExecutable(std::string_view fileBytes) {
  auto table = FindResourceBlock(fileBytes);
  if (!table.Ok()) return table.Error();
  const Resource* res = LookupResource(table.Value(), kRtRcData, kProgramImageId);
  if (!res) return ImageError{ErrorKind::NotFound, "resource block: no program image (RCDATA 200)"};
  // Copied out, since the table that owns the bytes ends with this function.
  return res->bytes;
}

Result<ResourceTable> IconResources(std::string_view ico, std::uint32_t groupId,
                                    std::uint32_t firstIconId) {
  // ICONDIR: u16 0, u16 1, u16 count; entries of 16 bytes ending in size and file offset.
  // The group keeps the same header and entries of 14 bytes ending in the icon id instead.
  ByteReader r(ico, "icon");
  std::uint16_t reserved = 0, type = 0, count = 0;
  if (!r.U16(reserved) || !r.U16(type) || !r.U16(count)) return r.Error();
  // The sum is made in 64 bits so that a large firstIconId cannot wrap past the limit. Ids must
  // fit 16 bits because the group stores them in two bytes.
  if (reserved != 0 || type != 1 || count == 0 || std::uint64_t{firstIconId} + count > 0xFFFFu) {
    return ImageError{ErrorKind::BadRecord, "icon: not an icon file"};
  }
  if (!r.CountFits(count, 16, "icon")) return r.Error();
  ByteWriter group;
  group.U16(0);
  group.U16(1);
  group.U16(count);
  ResourceTable table;
  for (std::uint16_t i = 0; i < count; ++i) {
    std::string_view entry;
    // CountFits has already covered count entries of 16 bytes, so the result is not tested.
    r.Bytes(16, entry);
    const std::uint32_t size = LoadU32(entry.data() + 8), offset = LoadU32(entry.data() + 12);
    // Compares by subtraction because offset + size could overflow 32 bits. In a file of 100
    // bytes, offset 90 with size 20 fails, as only 10 bytes remain.
    if (offset > ico.size() || size > ico.size() - offset) {
      return ImageError{ErrorKind::BadRecord,
                        "icon: picture " + std::to_string(i) + " runs past the end of the file"};
    }
    // The first 12 bytes, picture size included, are kept; a two-byte id replaces the four-byte
    // offset, giving 14.
    group.Bytes(entry.substr(0, 12));
    group.U16(static_cast<std::uint16_t>(firstIconId + i));
    table.push_back(
        {kRtIcon, firstIconId + i, kLanguageChinesePrc, std::string(ico.substr(offset, size))});
  }
  // Added last because the group is complete only after the loop; count pictures give count + 1
  // resources.
  table.push_back({kRtGroupIcon, groupId, kLanguageChinesePrc, group.Take()});
  return table;
}

}  // namespace image
