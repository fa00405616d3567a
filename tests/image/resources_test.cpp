// The resource block appended to an executable: append, find, look up, and damage.
#include <gtest/gtest.h>

#include "image/byte_io.h"
#include "image/image.h"
#include "image/resources.h"
#include "tests/image/sample_image.h"

namespace {

using namespace image;

// "\x7F" and "ELF" are separate literals because E and F are hex digits and would be read as part
// of the escape. The length 8 keeps the zero byte at the end of the first part. With the filler
// the program is 308 bytes long.
const std::string kProgram = std::string(
                                 "\x7F"
                                 "ELF\2\1\1\0",
                                 8) +
                             std::string(300, '\x90');

// The entries differ in type, id, language and size, and one holds nothing but zero bytes, so a
// lost length or a text-like reading would show in the comparison.
ResourceTable SampleTable() {
  return {{kRtRcData, kProgramImageId, kLanguageChinesePrc, "image bytes"},
          {kRtIcon, 1, kLanguageChinesePrc, std::string(7, '\0')},
          {kRtGroupIcon, kIconGroupId, 1033, "group"}};
}

TEST(ResourceBlock, AppendedBlockIsFoundAndLookedUp) {
  const std::string file = AppendResourceBlock(kProgram, SampleTable());
  // The block is only added behind the program; the program's own bytes stay as they were.
  EXPECT_EQ(file.substr(0, kProgram.size()), kProgram);
  EXPECT_EQ(file.substr(file.size() - 8), "MOSUORSC");
  auto table = FindResourceBlock(file);
  ASSERT_TRUE(table.Ok()) << table.Error().message;
  EXPECT_EQ(table.Value(), SampleTable());
  const Resource* image = LookupResource(table.Value(), kRtRcData, 200);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->bytes, "image bytes");
  EXPECT_EQ(LookupResource(table.Value(), kRtGroupIcon, 101)->language, 1033u);
  // Type and id must both match: id 200 exists only as RCDATA and id 1 only as an icon.
  EXPECT_EQ(LookupResource(table.Value(), kRtIcon, 200), nullptr);
  EXPECT_EQ(LookupResource(table.Value(), kRtRcData, 1), nullptr);
}

TEST(ResourceBlock, EmptyTableAndLastBlockWins) {
  // No program and no entries still make a valid block, and finding it gives an empty table, not
  // an error.
  auto empty = FindResourceBlock(AppendResourceBlock("", {}));
  ASSERT_TRUE(empty.Ok());
  EXPECT_TRUE(empty.Value().empty());
  // The second call treats the file with its first block as the program. The search works from the
  // end of the file, so it meets the newer block.
  const std::string twice =
      AppendResourceBlock(AppendResourceBlock(kProgram, SampleTable()), {{kRtRcData, 5, 0, "b"}});
  auto table = FindResourceBlock(twice);
  ASSERT_TRUE(table.Ok());
  // One entry, not four: the tables of the two blocks are not merged.
  ASSERT_EQ(table.Value().size(), 1u);
  EXPECT_EQ(table.Value()[0].id, 5u);
}

TEST(ResourceBlock, DamageIsReportedNotMisread) {
  const std::string file = AppendResourceBlock(kProgram, SampleTable());
  // The last 20 bytes are the check (4), the table length (8) and the trailer (8).
  const std::size_t tail = file.size() - 20;  // check, length, trailer
  // The encoded block without those 20 bytes is the table, so this is where the table starts in
  // the file.
  const std::size_t table = tail - (EncodeResourceBlock(SampleTable()).size() - 20);
  // The 30 bytes kept by the case "cut in front" are the tail and only 10 bytes of the table,
  // while the length still promises all of it. A file of only the trailer is shorter than the tail
  // and counts as having no block.
  struct Case {
    const char* label;
    std::string bytes;
    ErrorKind kind;
    const char* message;
  } cases[] = {
      {"no block", kProgram, ErrorKind::NoResourceBlock, "none at the end"},
      {"too short", "MOSUORSC", ErrorKind::NoResourceBlock, "none at the end"},
      {"trailer damaged", file.substr(0, file.size() - 1) + "X", ErrorKind::NoResourceBlock, ""},
      {"cut in front", file.substr(file.size() - 30), ErrorKind::DamagedResourceBlock,
       "runs past the start"},
      {"table byte flipped",
       [&] {
         auto b = file;
         b[table + 5] ^= 1;
         return b;
       }(),
       ErrorKind::DamagedResourceBlock, "data check mismatch"},
      {"check flipped",
       [&] {
         auto b = file;
         b[tail] ^= 1;
         return b;
       }(),
       ErrorKind::DamagedResourceBlock, "data check mismatch"},
      {"huge length",
       [&] {
         auto b = file;
         // This is the top byte of the 8-byte length, so the claimed table is far larger than the
         // file.
         b[tail + 11] = 0x7F;
         return b;
       }(),
       ErrorKind::DamagedResourceBlock, "runs past the start"},
  };
  for (const auto& c : cases) {
    auto found = FindResourceBlock(c.bytes);
    ASSERT_FALSE(found.Ok()) << c.label;
    EXPECT_EQ(found.Error().kind, c.kind) << c.label << ": " << found.Error().message;
    // An empty message is found in any text, so that case tests the kind alone.
    EXPECT_NE(found.Error().message.find(c.message), std::string::npos) << c.label;
  }
}

TEST(ResourceBlock, ATableThatDisagreesWithItsLengthIsDamaged) {
  // A consistent check over a table whose entry count promises more than it holds.
  ByteWriter w;
  // The count says two, but a single entry follows: type, id, language and its length-prefixed
  // bytes.
  w.U32(2);
  w.U32(kRtRcData);
  w.U32(200);
  w.U32(2052);
  w.Prefixed("x");
  const std::string table = w.Take();
  ByteWriter tail;
  // The check fits the table, so the refusal can only come from reading the entries, not from a
  // check mismatch.
  tail.U32(DataCheck(table));
  tail.U32(static_cast<std::uint32_t>(table.size()));
  // Upper half of the 8-byte length, whose lower half was written just before.
  tail.U32(0);
  tail.Bytes(kResourceTrailer);
  auto found = FindResourceBlock(table + tail.Take());
  ASSERT_FALSE(found.Ok());
  EXPECT_EQ(found.Error().kind, ErrorKind::DamagedResourceBlock);
}

TEST(ResourceBlock, ExecutableCarriesTheProgramImage) {
  const std::string image = WriteImage(image_test::SampleImage()).Value();
  const std::string exe =
      AppendResourceBlock(kProgram, {{kRtRcData, kProgramImageId, kLanguageChinesePrc, image}});
  auto carried = ImageFromExecutable(exe);
  ASSERT_TRUE(carried.Ok());
  EXPECT_EQ(carried.Value(), image);
  // The id is the right one but the type is not, so the image must count as not found.
  auto none = ImageFromExecutable(AppendResourceBlock(kProgram, {{kRtIcon, 200, 0, "i"}}));
  ASSERT_FALSE(none.Ok());
  EXPECT_EQ(none.Error().kind, ErrorKind::NotFound);
}

TEST(ResourceBlock, IconFileBecomesIconsAndAGroup) {
  const std::string ico = image_test::SampleIco();
  auto icons = IconResources(ico, kIconGroupId, 1);
  ASSERT_TRUE(icons.Ok()) << icons.Error().message;
  const ResourceTable& t = icons.Value();
  // Two pictures and the group that lists them. The icons take their ids upwards from the third
  // argument, here 1 and 2.
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].type, kRtIcon);
  EXPECT_EQ(t[0].id, 1u);
  EXPECT_EQ(t[0].bytes, std::string(40, 'B'));
  EXPECT_EQ(t[1].id, 2u);
  EXPECT_EQ(t[1].bytes, std::string(24, 's'));
  EXPECT_EQ(t[2].type, kRtGroupIcon);
  EXPECT_EQ(t[2].id, kIconGroupId);
  // Group: the ICO header, then per picture its first 12 entry bytes and a 16-bit icon id.
  ASSERT_EQ(t[2].bytes.size(), 6u + 2 * 14);
  EXPECT_EQ(t[2].bytes.substr(0, 6), ico.substr(0, 6));
  EXPECT_EQ(t[2].bytes.substr(6, 12), ico.substr(6, 12));
  // The first group entry starts at 6, so its icon id is at 6 + 12 = 18; the second entry is 14
  // bytes further on, with its id at 32.
  EXPECT_EQ(t[2].bytes.substr(18, 2), std::string("\1\0", 2));
  EXPECT_EQ(t[2].bytes.substr(32, 2), std::string("\2\0", 2));

  // A header of type 2 instead of 1, a cut inside the entry table, which ends at 6 + 2 * 16 = 38,
  // and a cut inside the first picture, which runs from 38 to 78.
  for (std::string bad : {std::string("\0\0\2\0\1\0", 6), ico.substr(0, 30), ico.substr(0, 50)}) {
    auto refused = IconResources(bad, kIconGroupId, 1);
    ASSERT_FALSE(refused.Ok());
  }
  EXPECT_FALSE(IconResources(ico, kIconGroupId, 0xFFFFFFFF).Ok()) << "icon ids past 16 bits";
}

}  // namespace
