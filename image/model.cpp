/*
 * Searches the model linearly and converts numeric property values to and from their four stored
 * bytes. Lookups return pointers into the model's own vectors, so a result lasts only until its
 * vector is changed or destroyed.
 */
#include "image/model.h"

#include "image/byte_io.h"
#include "platform/gbk.h"

namespace image {

const Constant* FindConstant(const Image& image, ObjectId id) {
  for (const auto& c : image.resources.constants) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

const Window* FindWindow(const Image& image, ObjectId id) {
  for (const auto& w : image.resources.windows) {
    if (w.id == id) return &w;
  }
  return nullptr;
}

const Property* FindProperty(const Control& control, std::uint16_t key) {
  for (const auto& p : control.properties) {
    // With duplicate keys the first property wins.
    if (p.key == key) return &p;
  }
  return nullptr;
}

std::string U32Property(std::uint32_t value) {
  std::string bytes(4, '\0');
  StoreU32(bytes.data(), value);
  return bytes;
}

std::uint32_t PropertyU32(const Property& property, std::uint32_t fallback) {
  // The size test keeps LoadU32 from reading past a shorter value, such as a text of two bytes.
  return property.value.size() == 4 ? LoadU32(property.value.data()) : fallback;
}

LibraryRef CoreLibrary() {
  LibraryRef lib;
  lib.name = "tamric";
  lib.identifier = "5c1e0b7a93d24f6e8a17b2c4d9e06f31";
  lib.major = 1;
  lib.minor = 9;
  // Converted because model texts are GBK bytes.
  lib.description = gbk::FromUtf8("系统核心支持库");
  lib.commandCount = 432;
  lib.dataTypeCount = 34;
  lib.constantCount = 180;
  return lib;
}

}  // namespace image
