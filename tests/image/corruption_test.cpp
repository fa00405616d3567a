// Damage to the container: every flipped byte, cut and stray section is caught by its kind.
#include <gtest/gtest.h>

#include <functional>

#include "image/image.h"
#include "tests/image/image_bytes.h"
#include "tests/image/sample_image.h"

namespace {

using namespace image;
using image_test::HeaderOffsets;
using image_test::PutU32;
using image_test::Reseal;

const std::string& Sample() {
  return image_test::SampleBytes();
}

// Reads the bytes and expects a refusal of the given kind whose text contains message. A failed
// ASSERT leaves only this helper, so the loops that call it go on with their next case.
void ExpectError(const std::string& bytes, ErrorKind kind, const std::string& message,
                 const std::string& label) {
  auto read = ReadImage(bytes);
  ASSERT_FALSE(read.Ok()) << label;
  EXPECT_EQ(read.Error().kind, kind) << label << ": got " << ErrorKindName(read.Error().kind)
                                     << " (" << read.Error().message << ")";
  EXPECT_NE(read.Error().message.find(message), std::string::npos)
      << label << ": message \"" << read.Error().message << "\" lacks \"" << message << "\"";
}

TEST(ImageCorruption, AFlippedByteInAnyHeaderIsCaught) {
  const auto headers = HeaderOffsets(Sample());
  // The loops below index up to headers[4], so the test stops here if the walk did not find five
  // sections.
  ASSERT_EQ(headers.size(), 5u);
  // Bytes 0 to 3 are the magic, which is judged before the header check. From byte 4 on, the check
  // field itself included, a flip must show as a check mismatch; 99 is the last header byte.
  struct Case {
    std::size_t offset;
    ErrorKind kind;
    const char* message;
  } cases[] = {
      {0, ErrorKind::BadMagic, "bad header magic"},
      {3, ErrorKind::BadMagic, "bad header magic"},
      {4, ErrorKind::BadHeaderCheck, "header check mismatch"},
      {8, ErrorKind::BadHeaderCheck, "header check mismatch"},
      {20, ErrorKind::BadHeaderCheck, "header check mismatch"},
      {44, ErrorKind::BadHeaderCheck, "header check mismatch"},
      {52, ErrorKind::BadHeaderCheck, "header check mismatch"},
      {56, ErrorKind::BadHeaderCheck, "header check mismatch"},
      {99, ErrorKind::BadHeaderCheck, "header check mismatch"},
  };
  for (std::size_t s = 0; s < headers.size(); ++s) {
    for (const auto& c : cases) {
      std::string bytes = Sample();
      // One flipped bit changes exactly one bit of an XOR check, so it cannot cancel out. Flipping
      // the length at 56 must also end as a check mismatch, which means that the length is not
      // used before the check has passed.
      bytes[headers[s] + c.offset] ^= 0x40;
      const std::string where = "section " + std::to_string(s + 1) + ": ";
      ExpectError(bytes, c.kind, where + c.message,
                  where + "header byte " + std::to_string(c.offset));
    }
  }
}

TEST(ImageCorruption, AFlippedByteInAnySectionDataIsCaught) {
  const auto headers = HeaderOffsets(Sample());
  // Section 5 is left out because the end section has no data byte to flip.
  for (std::size_t s = 0; s < 4; ++s) {
    const std::size_t data = headers[s] + 100;
    // The sections lie back to back, so the data ends where the next header starts.
    const std::size_t length = headers[s + 1] - data;
    // First, middle and last byte. In a section whose length is not a multiple of four, the last
    // byte sits in the partial word that the check pads with zeros.
    for (std::size_t at : {std::size_t{0}, length / 2, length - 1}) {
      std::string bytes = Sample();
      bytes[data + at] ^= 0x01;
      const std::string where = "section " + std::to_string(s + 1) + ": ";
      ExpectError(bytes, ErrorKind::BadDataCheck, where + "data check mismatch",
                  where + "data byte " + std::to_string(at));
    }
  }
}

// A cut exactly between two sections leaves whole sections behind, so only the absence of an end
// section gives it away; a cut inside a header or its data is reported as truncated. Keeping 58
// bytes leaves the 8-byte file magic and 50 bytes of the first header. Without its last byte the
// file has 99 of the 100 bytes of the end header.
TEST(ImageCorruption, TruncationIsCaughtWherePossible) {
  const auto headers = HeaderOffsets(Sample());
  const std::size_t size = Sample().size();
  struct Case {
    std::size_t keep;
    ErrorKind kind;
    const char* message;
  } cases[] = {
      {0, ErrorKind::BadMagic, "image: bad magic"},
      {5, ErrorKind::BadMagic, "image: bad magic"},
      {8, ErrorKind::MissingEnd, "ends without an end section"},
      {58, ErrorKind::Truncated, "section 1: header runs past the end"},
      {headers[1], ErrorKind::MissingEnd, "ends without an end section"},
      {headers[2] + 150, ErrorKind::Truncated, "section 3: data length"},
      {headers[3] + 101, ErrorKind::Truncated, "section 4: data length"},
      {headers[4], ErrorKind::MissingEnd, "ends without an end section"},
      {size - 1, ErrorKind::Truncated, "section 5: header runs past the end"},
  };
  for (const auto& c : cases) {
    ExpectError(Sample().substr(0, c.keep), c.kind, c.message, "kept " + std::to_string(c.keep));
  }
}

TEST(ImageCorruption, NothingMayFollowTheEndSection) {
  const std::size_t end = HeaderOffsets(Sample())[4];
  const std::string endHeader = Sample().substr(end, 100);
  // Three bytes are too few for another header, so they count as stray bytes and not as a section.
  ExpectError(Sample() + "abc", ErrorKind::TrailingBytes, "3 bytes after the end section",
              "three stray bytes");
  ExpectError(Sample() + endHeader, ErrorKind::SectionAfterEnd, "follows the end section",
              "second end section");
  // From offset 8, 160 bytes are the whole of section 1: its 100-byte header and 60 bytes of data.
  ExpectError(Sample() + Sample().substr(8, 160), ErrorKind::SectionAfterEnd,
              "follows the end section", "section 1 again");
}

TEST(ImageCorruption, AnEndSectionWithDataIsRefused) {
  std::string bytes = Sample() + "DATA";
  // The end header now claims the four appended bytes as its data, so they are not left over
  // behind it. Its offset can come from the untouched sample because the bytes were added at the
  // very end.
  PutU32(bytes, HeaderOffsets(Sample())[4] + 56, 4);
  Reseal(bytes);
  ExpectError(bytes, ErrorKind::EndSectionWithData, "section 5: end section with data",
              "end section with 4 bytes");
}

// The index is at header offset 44 and the length at 56. These fields are covered by the header
// check, so each case must be resealed before the reader gets as far as comparing them.
TEST(ImageCorruption, SectionsOutOfOrderOrMisnamedAreRefused) {
  const auto headers = HeaderOffsets(Sample());
  struct Case {
    std::function<void(std::string&)> damage;
    ErrorKind kind;
    const char* message;
  } cases[] = {
      {[&](std::string& b) { PutU32(b, headers[1] + 44, 3); }, ErrorKind::UnexpectedSection,
       "section 2: found section index 3"},
      {[&](std::string& b) { PutU32(b, headers[0] + 44, 5); }, ErrorKind::UnexpectedSection,
       "section 1: found section index 5"},
      {[&](std::string& b) { PutU32(b, headers[2] + 8, 0x12345678); }, ErrorKind::BadSectionName,
       "section 3: section name does not match"},
      {[&](std::string& b) { b[headers[3] + 70] = 1; }, ErrorKind::BadRecord,
       "section 4: reserved header bytes not zero"},
      // Found by fuzzing: 100 + this length wraps to 0 in 32 bits.
      {[&](std::string& b) { PutU32(b, headers[0] + 56, 0xFFFFFF9C); }, ErrorKind::Truncated,
       "section 1: data length 4294967196 runs past the end"},
  };
  for (const auto& c : cases) {
    std::string bytes = Sample();
    c.damage(bytes);
    // With the huge length, HeaderOffsets steps past the end after the first header, so only
    // section 1 is resealed, and its data check runs over what is really there. The reader must
    // still refuse the length itself.
    Reseal(bytes);
    ExpectError(bytes, c.kind, c.message, c.message);
  }
}

// Guards the helper the other tests lean on: on undamaged bytes Reseal must compute the very
// checks the writer stored. If it did not, a resealed case could fail for the wrong reason.
TEST(ImageCorruption, ResealedSampleStillReads) {
  std::string bytes = Sample();
  Reseal(bytes);
  EXPECT_EQ(bytes, Sample());
  EXPECT_TRUE(ReadImage(bytes).Ok());
}

}  // namespace
