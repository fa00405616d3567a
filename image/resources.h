#pragma once
// The executable's resources, carried as a block appended to the end of the program file.
//
// Block layout (little-endian), the last bytes of the file:
//   table   u32 entry count, then per entry: u32 type, u32 id, u32 language, u32 byte count,
//           the bytes
//   u32     data check of the table (XOR of its words, last partial word zero-padded, as the
//           sections of a program image)
//   u64     byte length of the table
//   8 bytes trailer magic "MOSUORSC"
// A reader finds the block from the end of the file, so the program in front of it runs as it
// is. Appending a second block hides the first; FindResourceBlock sees the last one only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "image/errors.h"

namespace image {

inline constexpr std::uint32_t kRtIcon = 3;
inline constexpr std::uint32_t kRtRcData = 10;
inline constexpr std::uint32_t kRtGroupIcon = 14;
inline constexpr std::uint32_t kLanguageChinesePrc = 2052;
inline constexpr std::uint32_t kProgramImageId = 200;  // RT_RCDATA
inline constexpr std::uint32_t kIconGroupId = 101;     // RT_GROUP_ICON
inline constexpr std::string_view kResourceTrailer = "MOSUORSC";

struct Resource {
  std::uint32_t type = 0;
  std::uint32_t id = 0;
  std::uint32_t language = kLanguageChinesePrc;
  std::string bytes;
  friend bool operator==(const Resource&, const Resource&) = default;
};

using ResourceTable = std::vector<Resource>;

std::string EncodeResourceBlock(const ResourceTable& table);
// fileBytes with the block for table appended.
std::string AppendResourceBlock(std::string fileBytes, const ResourceTable& table);
// NoResourceBlock when the file does not end in the trailer; DamagedResourceBlock when the
// trailer is there but the length, the check or the table is wrong.
Result<ResourceTable> FindResourceBlock(std::string_view fileBytes);
// The first entry of that type and id, whatever its language; nullptr when there is none.
const Resource* LookupResource(const ResourceTable& table, std::uint32_t type, std::uint32_t id);

// The program image an executable carries (RT_RCDATA 200 of its resource block).
Result<std::string> ImageFromExecutable(std::string_view fileBytes);

// An ICO file as resources: one RT_ICON per picture, numbered from firstIconId, and the
// RT_GROUP_ICON groupId that lists them. BadRecord when ico is not a well-formed ICO file.
Result<ResourceTable> IconResources(std::string_view ico, std::uint32_t groupId,
                                    std::uint32_t firstIconId);

}  // namespace image
