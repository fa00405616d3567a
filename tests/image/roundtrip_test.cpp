// Writing, reading and writing again; the layout of the written bytes checked field by field.
#include <gtest/gtest.h>

#include <cstring>

#include "image/byte_io.h"
#include "image/image.h"
#include "tests/image/sample_image.h"

namespace {

using namespace image;
using image_test::Gbk;

// Writes a model for the tests. A refusal is recorded as a failure and gives an empty string, so
// the caller goes on without touching the value of a failed result.
std::string Written(const Image& img) {
  auto bytes = WriteImage(img);
  EXPECT_TRUE(bytes.Ok()) << bytes.Error().message;
  return bytes.Ok() ? bytes.Value() : std::string();
}

// Makes no bounds check of its own; the caller has to know that four bytes are there.
std::uint32_t U32At(std::string_view bytes, std::size_t offset) {
  return LoadU32(bytes.data() + offset);
}

// Two comparisons are needed. Equal models show that the reader loses nothing the model can hold,
// and equal bytes show that writing the read model gives the same file. The single fields after
// that point to the place when something differs.
TEST(ImageRoundTrip, WriteReadWriteIsByteIdenticalAndKeepsTheModel) {
  const Image original = image_test::SampleImage();
  const std::string first = Written(original);
  auto read = ReadImage(first);
  ASSERT_TRUE(read.Ok()) << read.Error().message;
  EXPECT_TRUE(read.Value() == original);
  EXPECT_EQ(Written(read.Value()), first);

  const Image& img = read.Value();
  EXPECT_EQ(img.program.startupWindow, image_test::kLoginWindow);
  ASSERT_EQ(img.resources.windows.size(), 2u);
  const Window& main = img.resources.windows[1];
  ASSERT_EQ(main.elements.size(), 12u);
  const auto& start = std::get<MenuItem>(main.elements[2].body);
  EXPECT_EQ(start.caption, Gbk("开始测试"));
  EXPECT_EQ(start.clickHandler, 0x04010011u);
  const auto& input = std::get<Control>(main.elements[9].body);
  EXPECT_EQ(input.parent, 0x16010030u);
  // The event number is signed, and -1 has to come back as -1.
  EXPECT_EQ(input.events[0].event, -1);
  EXPECT_EQ(PropertyU32(*FindProperty(input, property::kMaxLength), 0), 255u);
  EXPECT_EQ(img.program.globals[1].dimensions, (std::vector<std::uint32_t>{7, 3}));
}

// A model with nothing filled in must also survive, with no windows, methods or constants to hide
// a wrong count.
TEST(ImageRoundTrip, EmptyModelRoundTrips) {
  Image empty;
  const std::string bytes = Written(empty);
  auto read = ReadImage(bytes);
  ASSERT_TRUE(read.Ok()) << read.Error().message;
  EXPECT_TRUE(read.Value() == empty);
  EXPECT_EQ(Written(read.Value()), bytes);
}

TEST(ImageRoundTrip, ConstantsAreFoundByIdWithTheirBytes) {
  auto read = ReadImage(Written(image_test::SampleImage()));
  ASSERT_TRUE(read.Ok());
  const Constant* text = FindConstant(read.Value(), image_test::kReadmeText);
  ASSERT_NE(text, nullptr);
  // The stored text ends in a zero byte, but the model's bytes do not include it.
  EXPECT_EQ(text->bytes, Gbk("请先中止测试!"));
  const Constant* picture = FindConstant(read.Value(), image_test::kLogoPicture);
  ASSERT_NE(picture, nullptr);
  // The explicit length 11 keeps the two zero bytes in the middle, where a plain literal would
  // stop.
  EXPECT_EQ(picture->bytes, std::string("GIF89a\0\0\x01\x02\x03", 11));
  EXPECT_EQ(FindConstant(read.Value(), 0x18019999), nullptr);
  EXPECT_NE(FindWindow(read.Value(), image_test::kMainWindow), nullptr);
}

// Works out the header fields and both checks by hand from the raw bytes, without HeaderCheck or
// DataCheck, so an error shared by writer and reader would still show.
TEST(ImageLayout, SectionHeadersFollowTheContainerLayout) {
  const std::string bytes = Written(image_test::SampleImage());
  ASSERT_EQ(bytes.substr(0, 8), "HXOLKPRG");
  std::size_t pos = 8;
  const std::uint32_t flags[] = {0, 1, 0, 0, 0};
  for (std::uint32_t index = 1; index <= 5; ++index) {
    SCOPED_TRACE("section " + std::to_string(index));
    ASSERT_LE(pos + 100, bytes.size());
    const std::string_view h(bytes.data() + pos, 100);
    EXPECT_EQ(h.substr(0, 4), std::string("\x19\x73\x11\x15", 4));
    std::uint32_t check = 0;
    // The check is the XOR of the header words from offset 8 on; the magic and the check itself
    // stay out of it.
    for (std::size_t o = 8; o < 100; o += 4) check ^= U32At(h, o);
    EXPECT_EQ(U32At(h, 4), check);
    EXPECT_EQ(U32At(h, 44), index);
    EXPECT_EQ(U32At(h, 48), flags[index - 1]);
    const std::uint32_t length = U32At(h, 56);
    std::string data = bytes.substr(pos + 100, length);
    // Rounds the size up to whole words with zeros: 60 stays 60, while 61 would become 64.
    data.resize((data.size() + 3) / 4 * 4, '\0');
    std::uint32_t dataCheck = 0;
    for (std::size_t o = 0; o < data.size(); o += 4) dataCheck ^= U32At(data, o);
    EXPECT_EQ(U32At(h, 52), dataCheck);
    if (index == 1) {
      EXPECT_EQ(length, 60u);
      EXPECT_EQ(bytes.substr(pos + 100, 20),
                std::string("\1\0\x09\0\1\0\0\0\1\0\0\0\1\0\0\0\3\0\0\0", 20));
    }
    if (index == 5) {
      EXPECT_EQ(length, 0u);
    }
    // The next header follows the data directly, without padding, even when the length is not a
    // multiple of four.
    pos += 100 + length;
  }
  // After the fifth section the walk must stand exactly at the end of the file.
  EXPECT_EQ(pos, bytes.size());
}

TEST(ImageLayout, ProgramCarriesTheLibraryReferenceText) {
  const std::string bytes = Written(image_test::SampleImage());
  const std::string text =
      "tamric\r5c1e0b7a93d24f6e8a17b2c4d9e06f31\r1\r9\r" + Gbk("系统核心支持库");
  const std::size_t at = bytes.find(text);
  ASSERT_NE(at, std::string::npos);
  // The library text is stored with its length in front, and that length counts no terminating
  // zero.
  EXPECT_EQ(U32At(bytes, at - 4), text.size());
  EXPECT_EQ(bytes.substr(at - 6, 2), std::string("\1\0", 2));  // 16-bit library count
}

TEST(ImageLayout, MenuItemBodyPutsLevelFlagsCaptionAndHandlerInPlace) {
  const std::string bytes = Written(image_test::SampleImage());
  const std::string caption = Gbk("短文");
  const std::size_t at = bytes.find(caption + '\0');
  ASSERT_NE(at, std::string::npos);
  const std::size_t body = at - 38;
  // The size stands in front of the body and does not count itself: 38 + 4 + 1 + 4 + 16 = 63
  // bytes.
  EXPECT_EQ(U32At(bytes, body - 4), 38 + caption.size() + 1 + 4 + 16);  // record size
  EXPECT_EQ(U32At(bytes, body), 0x00010003u);
  EXPECT_EQ(bytes.substr(body + 4, 26), std::string(26, '\0'));
  EXPECT_EQ(U32At(bytes, body + 30), 2u);
  EXPECT_EQ(U32At(bytes, body + 34), kMenuChecked);
  // The click handler follows the caption's zero byte, at offset 5 from the start of the four-byte
  // caption, and 16 zero bytes close the record.
  EXPECT_EQ(U32At(bytes, at + caption.size() + 1), 0x04010012u);
  EXPECT_EQ(bytes.substr(at + caption.size() + 5, 16), std::string(16, '\0'));
}

TEST(ImageLayout, ControlBodyAndTextConstantLayout) {
  const std::string bytes = Written(image_test::SampleImage());
  // The start label: its caption property is the first property of the block.
  const std::string caption = Gbk("开始");
  // The caption alone would also match the beginning of the start menu item's longer caption, so
  // the needle includes the property number and the length 4.
  const std::string property = std::string("\1\0", 2) + std::string("\4\0\0\0", 4) + caption;
  const std::size_t props = bytes.find(property);
  ASSERT_NE(props, std::string::npos);
  // Steps back from the first property to the start of the body. The 58 fixed bytes are the type
  // (4), 26 bytes up to the position, and seven 4-byte fields; behind them come the event count
  // and the events of 8 bytes each.
  const std::size_t body = props - 4 /*block size*/ - 8 /*one event*/ - 4 /*count*/ - 58;
  EXPECT_EQ(U32At(bytes, body), 0x0001000Au);
  EXPECT_EQ(U32At(bytes, body + 30), 320u);
  EXPECT_EQ(U32At(bytes, body + 34), 8u);
  EXPECT_EQ(U32At(bytes, body + 38), 80u);
  EXPECT_EQ(U32At(bytes, body + 42), 24u);
  EXPECT_EQ(U32At(bytes, body + 46), 0u);
  EXPECT_EQ(U32At(bytes, body + 50), 0u);
  EXPECT_EQ(U32At(bytes, body + 54), kControlDisabled);
  EXPECT_EQ(U32At(bytes, body + 58), 1u);
  // The handler is the second half of the event that starts at body + 62.
  EXPECT_EQ(U32At(bytes, body + 66), 0x04010011u);

  const std::string text = Gbk("请先中止测试!");
  const std::size_t t = bytes.find(text + '\0');
  ASSERT_NE(t, std::string::npos);
  // Unlike the library text, a text constant counts its terminating zero in its length, here 13 +
  // 1 = 14.
  EXPECT_EQ(U32At(bytes, t - 4), text.size() + 1);
  EXPECT_EQ(bytes[t - 5], '\x1A');
  EXPECT_EQ(U32At(bytes, t - 9), 0u);
  // The size again leaves itself out: a zero value (4), the marker (1), the length (4) and the 14
  // text bytes make 23.
  EXPECT_EQ(U32At(bytes, t - 13), 4 + 1 + 4 + text.size() + 1);  // record size
}

// The serial in the low 16 bits is shared by all kinds: the window takes 1 and the menu item 2.
// The loop then asks for 3 to 0xFFFF, which is 65533 ids, and the next request gets 0 instead of
// wrapping round to a serial already given out.
TEST(ImageIds, AllocatorCountsSerialsAcrossKindsAndStopsAtSixteenBits) {
  IdAllocator ids;
  EXPECT_EQ(ids.Next(IdKind::Window), 0x52010001u);
  EXPECT_EQ(ids.Next(IdKind::MenuItem), 0x26010002u);
  EXPECT_EQ(ids.NextSerialValue(), 0x00010003u);
  for (int i = 3; i <= 0xFFFF; ++i) ids.Next(IdKind::Control);
  EXPECT_EQ(ids.Next(IdKind::Control), 0u);
  // An id needs a known kind in its top byte and 1 in the second one. Zero has neither, 0x5202
  // fails on the second byte and 0x53 is no known kind.
  EXPECT_FALSE(IsWellFormed(0));
  EXPECT_FALSE(IsWellFormed(0x52020001));
  EXPECT_FALSE(IsWellFormed(0x53010001));
}

// The check is the XOR of little-endian words. Seven bytes give 0x04030201 and 0x00070605, the
// missing eighth byte counting as zero, and two equal words cancel out to 0.
TEST(ImageChecks, DataCheckPadsTheLastPartialWordWithZeros) {
  struct Case {
    std::string data;
    std::uint32_t check;
  } cases[] = {
      {"", 0},
      {"\x01", 0x01},
      {std::string("\x01\x02\x03\x04", 4), 0x04030201},
      {std::string("\x01\x02\x03\x04\x05", 5), 0x04030201 ^ 0x05},
      {std::string("\x01\x02\x03\x04\x05\x06\x07", 7), 0x04030201 ^ 0x00070605},
      {std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DataCheck(c.data), c.check) << "data of " << c.data.size() << " bytes";
    // Adds zeros up to the next word border, or a whole zero word if the data ends on one; neither
    // may change the check.
    EXPECT_EQ(DataCheck(c.data + std::string(4 - c.data.size() % 4, '\0')), c.check);
  }
}

// Keeps the sample useful: at least two sections must end in a partial word, or the padding would
// go untested in the round trips.
TEST(ImageChecks, SampleHasSectionsWhoseLengthIsNotAMultipleOfFour) {
  const std::string bytes = Written(image_test::SampleImage());
  auto sections = ReadSections(bytes);
  ASSERT_TRUE(sections.Ok());
  int unaligned = 0;
  for (const auto& s : sections.Value()) unaligned += s.data.size() % 4 != 0;
  EXPECT_GE(unaligned, 2);
}

TEST(ImageChecks, SectionNamesUnscrambleToTheirAsciiNames) {
  const std::string bytes = Written(image_test::SampleImage());
  auto sections = ReadSections(bytes);
  ASSERT_TRUE(sections.Ok());
  const char* names[] = {"SystemInfo", "ProjectInfo", "Program", "Resources", "End"};
  for (int i = 0; i < 5; ++i) {
    const auto& s = sections.Value()[i];
    EXPECT_EQ(s.name, names[i]);
    // The name field takes 30 bytes from header offset 12.
    const std::string field = bytes.substr(s.offset + 12, 30);
    EXPECT_EQ(field.find(names[i]), std::string::npos) << "name stored in plain form";
    // Only the start of the unscrambled field is compared; what fills the rest of the 30 bytes is
    // left open.
    std::string plain = ScrambleName(field, s.nameKey);
    EXPECT_EQ(plain.substr(0, std::strlen(names[i])), names[i]);
  }
}

}  // namespace
