/*
 * Splits an image into verified sections and builds an image from four data strings. ReadSections
 * walks the bytes once, has CheckHeader verify each header, and only then uses its length to cut
 * out and check the data. The first error ends the walk, so no partial list is returned. Section
 * data stays a view into the image, which must outlive the sections. Writing uses the same check
 * and scramble functions, so both directions must change together.
 */
#include "image/container.h"

#include "image/byte_io.h"

namespace image {

namespace {

constexpr std::size_t kNameSize = 30;
constexpr std::uint32_t kWriterKeyBase = 0x4D4F5300;

std::string Where(std::uint32_t index) {
  return "section " + std::to_string(index);
}

ImageError Err(ErrorKind kind, std::string message) {
  return {kind, std::move(message)};
}

// Gives the padded form that is both scrambled and compared, so stray bytes after a name make it a
// mismatch.
std::string NameField(std::string_view name) {
  std::string field(name.substr(0, kNameSize));
  field.resize(kNameSize, '\0');
  return field;
}

// Checks the header of the section expected at this place; data is set when all is well.
ImageError CheckHeader(std::string_view header, std::uint32_t expected, Section& s) {
  const std::string where = Where(expected);
  if (LoadU32(header.data()) != kSectionMagic) {
    return Err(ErrorKind::BadMagic, where + ": bad header magic");
  }
  s.headerCheck = LoadU32(header.data() + 4);
  // Tested before the fields from offset 8 on are used, since this check is what covers them.
  if (s.headerCheck != HeaderCheck(header)) {
    return Err(ErrorKind::BadHeaderCheck, where + ": header check mismatch");
  }
  s.nameKey = LoadU32(header.data() + 8);
  s.index = LoadU32(header.data() + 44);
  s.flags = LoadU32(header.data() + 48);
  s.dataCheck = LoadU32(header.data() + 52);
  // The index must equal the section's place, which rules out missing, repeated and reordered
  // sections.
  if (s.index != expected) {
    return Err(ErrorKind::UnexpectedSection,
               where + ": found section index " + std::to_string(s.index) + " in its place");
  }
  // The zero strings are built by length because a literal of zero bytes would convert to an empty
  // text. The second substr covers exactly 40 bytes only because the caller passes a 100-byte
  // header.
  if (header.substr(42, 2) != std::string(2, '\0') || header.substr(60) != std::string(40, '\0')) {
    return Err(ErrorKind::BadRecord, where + ": reserved header bytes not zero");
  }
  const std::string name = ScrambleName(header.substr(12, kNameSize), s.nameKey);
  if (name != NameField(SectionName(expected))) {
    return Err(ErrorKind::BadSectionName, where + ": section name does not match");
  }
  s.name = std::string(SectionName(expected));
  return {};
}

std::string Header(std::uint32_t index, std::string_view data) {
  // Starting from zeros fills the reserved ranges. The name replaces 30 bytes with 30, so the
  // offsets after it still hold.
  std::string h(kHeaderSize, '\0');
  const std::uint32_t key = kWriterKeyBase + index;
  StoreU32(h.data(), kSectionMagic);
  StoreU32(h.data() + 8, key);
  h.replace(12, kNameSize, ScrambleName(NameField(SectionName(index)), key));
  StoreU32(h.data() + 44, index);
  StoreU32(h.data() + 48, index == 2 ? 1 : 0);
  StoreU32(h.data() + 52, DataCheck(data));
  StoreU32(h.data() + 56, static_cast<std::uint32_t>(data.size()));
  StoreU32(h.data() + 4, HeaderCheck(h));  // last: it covers every other field
  return h;
}

}  // namespace

// For the six bytes 01 00 00 00 02 00, whole is 4: the first word gives 1, the padded rest gives
// 2, and the check is 3.
std::uint32_t DataCheck(std::string_view data) {
  std::uint32_t check = 0;
  const std::size_t whole = data.size() / 4 * 4;
  for (std::size_t i = 0; i < whole; i += 4) check ^= LoadU32(data.data() + i);
  if (whole < data.size()) {
    char last[4] = {0, 0, 0, 0};
    data.copy(last, data.size() - whole, whole);
    check ^= LoadU32(last);
  }
  return check;
}

std::uint32_t HeaderCheck(std::string_view header) {
  std::uint32_t check = 0;
  // Starts at 8 to leave out the magic and the check field itself, so the result does not depend
  // on what stands at offset 4.
  for (std::size_t offset = 8; offset < kHeaderSize; offset += 4) {
    check ^= LoadU32(header.data() + offset);
  }
  return check;
}

std::string_view SectionName(std::uint32_t index) {
  static constexpr std::string_view kNames[] = {"",        "SystemInfo", "ProjectInfo",
                                                "Program", "Resources",  "End"};
  return index < std::size(kNames) ? kNames[index] : std::string_view();
}

std::string ScrambleName(std::string_view field, std::uint32_t key) {
  // A xorshift state of 0 would stay 0 and leave the name unchanged, hence the substitute seed.
  std::uint32_t state = key != 0 ? key : 0x9E3779B9u;
  std::string out(field);
  for (char& c : out) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    c = static_cast<char>(c ^ static_cast<char>(state >> 24));
  }
  return out;
}

Result<std::vector<Section>> ReadSections(std::string_view image) {
  // An image shorter than the magic yields a shorter substr, which compares unequal and fails here
  // too.
  if (image.substr(0, kImageMagic.size()) != kImageMagic) {
    return Err(ErrorKind::BadMagic, "image: bad magic");
  }
  std::vector<Section> sections;
  std::size_t pos = kImageMagic.size();
  for (std::uint32_t expected = 1; expected <= kEndSection; ++expected) {
    const std::string where = Where(expected);
    // A cut exactly between two sections counts as a missing end; a cut inside a header is
    // Truncated below.
    if (pos == image.size()) {
      return Err(ErrorKind::MissingEnd, "image: ends without an end section");
    }
    if (image.size() - pos < kHeaderSize) {
      return Err(ErrorKind::Truncated, where + ": header runs past the end");
    }
    Section s;
    s.offset = pos;
    const std::string_view header = image.substr(pos, kHeaderSize);
    if (ImageError e = CheckHeader(header, expected, s); e.kind != ErrorKind::None) return e;
    const std::uint32_t length = LoadU32(header.data() + 56);
    if (expected == kEndSection && length != 0) {
      return Err(ErrorKind::EndSectionWithData, where + ": end section with data");
    }
    pos += kHeaderSize;
    // Here pos never exceeds the image size, so the subtraction cannot wrap, whereas adding length
    // to pos might.
    if (length > image.size() - pos) {
      return Err(ErrorKind::Truncated,
                 where + ": data length " + std::to_string(length) + " runs past the end");
    }
    s.data = image.substr(pos, length);
    if (DataCheck(s.data) != s.dataCheck) {
      return Err(ErrorKind::BadDataCheck, where + ": data check mismatch");
    }
    pos += length;
    sections.push_back(std::move(s));
  }
  if (pos < image.size()) {
    const std::size_t left = image.size() - pos;
    // At least 4 bytes are needed to look for another magic; a shorter rest is plain trailing
    // bytes.
    if (left >= 4 && LoadU32(image.data() + pos) == kSectionMagic) {
      return Err(ErrorKind::SectionAfterEnd, "image: a section follows the end section");
    }
    return Err(ErrorKind::TrailingBytes,
               "image: " + std::to_string(left) + " bytes after the end section");
  }
  return sections;
}

// Element 0 holds the data of section 1. With four empty strings the result is 8 + 5 * 100 = 508
// bytes.
std::string WriteSections(const std::array<std::string, 4>& data) {
  std::string out(kImageMagic);
  for (std::uint32_t index = 1; index <= 4; ++index) {
    out += Header(index, data[index - 1]);
    out += data[index - 1];
  }
  out += Header(kEndSection, {});
  return out;
}

}  // namespace image
