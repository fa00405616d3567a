#pragma once
// Helpers for tests that damage written images on purpose.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "image/byte_io.h"
#include "image/container.h"

namespace image_test {

// Offsets of the section headers, found by walking the data lengths (no checks).
inline std::vector<std::size_t> HeaderOffsets(const std::string& bytes) {
  std::vector<std::size_t> offsets;
  for (std::size_t pos = 8; pos + 100 <= bytes.size();) {
    offsets.push_back(pos);
    pos += 100 + std::size_t{image::LoadU32(bytes.data() + pos + 56)};  // no 32-bit wrap
  }
  return offsets;
}

// Recomputes every data and header check, so a test reaches the parsing behind them.
inline void Reseal(std::string& bytes) {
  for (std::size_t pos : HeaderOffsets(bytes)) {
    const std::uint32_t length = image::LoadU32(bytes.data() + pos + 56);
    const std::size_t available = bytes.size() - pos - 100;
    const std::string_view data(bytes.data() + pos + 100, length < available ? length : available);
    image::StoreU32(bytes.data() + pos + 52, image::DataCheck(data));
    image::StoreU32(bytes.data() + pos + 4, image::HeaderCheck({bytes.data() + pos, 100}));
  }
}

inline void PutU32(std::string& bytes, std::size_t offset, std::uint32_t value) {
  image::StoreU32(bytes.data() + offset, value);
}

}  // namespace image_test
