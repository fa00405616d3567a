#pragma once
// The outer layer of a program image: the magic "HXOLKPRG", then sections back to back, each a
// 100-byte header and its data, ending with the end section (index 5, no data).
//
// Section header, little-endian:
//   0  magic 0x15117319            52  data check
//   4  header check                56  data length
//   8  name key                    60  40 reserved zero bytes
//   12 scrambled name (30 bytes)
//   42 2 reserved zero bytes
//   44 index
//   48 flags (written 1 for section 2, else 0; not checked on reading)
// Header check: XOR of the 23 words at offsets 8..96. Data check: XOR of the data's words, the
// last partial word padded with zero bytes; 0 for empty data.
//
// Section names: the ASCII name ("SystemInfo", "ProjectInfo", "Program", "Resources", "End"),
// padded with zero bytes to 30, XOR-ed byte by byte with a stream from the name key: a 32-bit
// xorshift state (13, 17, 5) seeded with the key (0x9E3779B9 when the key is 0) is stepped once
// per byte and the step's top byte is used. The writer uses the key 0x4D4F5300 + index; the
// reader takes any key whose stream gives back the name of the section's index.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "image/errors.h"

namespace image {

inline constexpr std::string_view kImageMagic = "HXOLKPRG";
inline constexpr std::uint32_t kSectionMagic = 0x15117319;
inline constexpr std::size_t kHeaderSize = 100;
inline constexpr std::uint32_t kEndSection = 5;

struct Section {
  std::uint32_t index = 0;
  std::uint32_t flags = 0;
  std::uint32_t nameKey = 0;
  std::string name;  // unscrambled, without padding
  std::uint32_t headerCheck = 0;
  std::uint32_t dataCheck = 0;
  std::size_t offset = 0;  // of the header in the image
  std::string_view data;   // a view into the image bytes
};

std::uint32_t DataCheck(std::string_view data);
std::uint32_t HeaderCheck(std::string_view header);  // header: at least 100 bytes
std::string_view SectionName(std::uint32_t index);   // empty for an unknown index
// Scrambles or unscrambles (the same operation) a 30-byte name field.
std::string ScrambleName(std::string_view field, std::uint32_t key);

// Walks and verifies the chain: magic, order 1..5, both checks, names, the end.
Result<std::vector<Section>> ReadSections(std::string_view image);
// The magic, sections 1 to 4 with the given data, and the end section.
std::string WriteSections(const std::array<std::string, 4>& data);

}  // namespace image
