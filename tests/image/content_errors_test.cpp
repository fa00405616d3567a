// Damage behind intact checks: the section parsers catch bad records, ids, counts and lengths.
// Each case patches a written sample, then reseals the checks.
#include <gtest/gtest.h>

#include <functional>

#include "image/image.h"
#include "tests/image/image_bytes.h"
#include "tests/image/sample_image.h"

namespace {

using namespace image;
using image_test::Gbk;
using image_test::HeaderOffsets;
using image_test::PutU32;
using image_test::Reseal;

const std::string& Sample() {
  return image_test::SampleBytes();
}

// Gives the offset of a byte pattern in the undamaged sample. The second search starts one byte
// after the hit, so an overlapping repeat counts as well; a pattern found twice could lead a patch
// to the wrong record. The offset fits a copy only while nothing in front of it has been inserted
// or removed.
std::size_t Find(const std::string& needle) {
  const std::size_t at = Sample().find(needle);
  EXPECT_NE(at, std::string::npos);
  EXPECT_EQ(Sample().find(needle, at + 1), std::string::npos) << "needle not unique";
  return at;
}

// Turns a number into its stored byte order so that it can be searched for: 0x05010017 becomes the
// bytes 17 00 01 05.
std::string LeU32(std::uint32_t v) {
  std::string s(4, '\0');
  StoreU32(s.data(), v);
  return s;
}

// Inserts bytes at offset inside the data of the section whose header is at header.
void InsertIntoSection(std::string& b, std::size_t header, std::size_t offset,
                       const std::string& bytes) {
  // The insertion moves what lies behind offset, but the header sits in front of it, so header +
  // 56 below still points at the length field.
  b.insert(offset, bytes);
  // The length has to grow with the data. Otherwise the walk in HeaderOffsets would take the last
  // byte of this section for the start of the next header, and Reseal would write its checks in
  // the wrong places.
  PutU32(b, header + 56, LoadU32(b.data() + header + 56) + bytes.size());
}

// One damage and the error it must cause. The message is only a part of the expected text, so a
// case names just the words that matter to it.
struct Case {
  const char* label;
  std::function<void(std::string&)> damage;
  ErrorKind kind;
  const char* message;
};

// The offsets are measured once on the untouched sample and captured by reference; they hold for
// each case because each one patches its own new copy.
TEST(ImageContentErrors, EachDamageIsReportedWithItsKindAndPlace) {
  const auto headers = HeaderOffsets(Sample());
  const std::size_t menuCaption = Find(Gbk("短文") + '\0');
  // The caption follows 38 fixed bytes of the menu item body: type (4), zero bytes (26), level (4)
  // and flags (4).
  const std::size_t menuBody = menuCaption - 38;
  // The text is six two-byte characters and one "!", 13 bytes, so text + 13 is its terminating
  // zero. The four bytes in front hold its length, and text - 5 is the marker.
  const std::size_t text = Find(Gbk("请先中止测试!") + '\0');
  // In front of the reference text stand its 4-byte length and, at library - 6, the 16-bit library
  // count. The name with its CR takes 7 bytes, the identifier 32 and its CR one, which puts the
  // first version number at library + 40.
  const std::size_t library = Find("tamric\r");
  // The class ids come soon after the icon: the byte length of that part is at icoEnd + 4 and the
  // first class id at icoEnd + 8.
  const std::size_t icoEnd = Find(image_test::SampleIco()) + image_test::SampleIco().size();
  // The search finds the id of the first global. The eight bytes before it are the variable count
  // and then the byte length of the variable block.
  const std::size_t globals = Find(LeU32(0x05010017)) - 8;
  const std::size_t methodName = Find(Gbk("比较"));
  const std::size_t readmeId = Find(LeU32(image_test::kReadmeText));
  // HeaderOffsets counts from 0, so headers[4] is the header of section 5, and the byte before it
  // is the last data byte of section 4.
  const std::size_t section4End = headers[4];
  // The record size case makes menu element 5 one byte too long, 64 instead of 63, and the
  // mismatch is reported at record 6, where the next element begins. The text length 0xFFFFFFF0 is
  // so large that adding it to a 32-bit position of 16 or more would wrap to a small number.
  const Case cases[] = {
      {"unknown control type", [&](auto& b) { PutU32(b, menuBody, 0x00010002); },
       ErrorKind::UnknownElementType, "section 4: element 0x26010023 has unknown type 0x00010002"},
      {"type without 0x0001 prefix", [&](auto& b) { PutU32(b, menuBody, 0x00020003); },
       ErrorKind::UnknownElementType, "has unknown type 0x00020003"},
      {"menu item retyped as label", [&](auto& b) { PutU32(b, menuBody, 0x0001000A); },
       ErrorKind::BadId, "element id 0x26010023 is not of kind control"},
      {"menu item reserved byte", [&](auto& b) { b[menuBody + 10] = 1; }, ErrorKind::BadRecord,
       "element 0x26010023 reserved bytes not zero"},
      {"element record size", [&](auto& b) { PutU32(b, menuBody - 4, 38 + 5 + 4 + 16 + 1); },
       ErrorKind::CountMismatch, "element block record 6 offset"},
      {"text constant without terminator", [&](auto& b) { b[text + 13] = 'x'; },
       ErrorKind::BadRecord, "text without terminating zero"},
      {"text constant marker", [&](auto& b) { b[text - 5] = 0x1B; }, ErrorKind::BadRecord,
       "constant 0x18010040 text marker"},
      {"constant of no constant kind", [&](auto& b) { PutU32(b, readmeId, 0x16010040); },
       ErrorKind::BadId, "constant id 0x16010040 is of no constant kind"},
      {"closing value of section 4", [&](auto& b) { b[section4End - 1] = 1; }, ErrorKind::BadRecord,
       "section 4: closing value not zero"},
      {"byte after the resources",
       [&](auto& b) { InsertIntoSection(b, headers[3], section4End, "z"); },
       ErrorKind::TrailingBytes, "section 4: 1 bytes left over after resources"},
      {"byte after system information",
       [&](auto& b) { InsertIntoSection(b, headers[0], headers[1], "z"); },
       ErrorKind::TrailingBytes, "section 1: 1 bytes left over after system information"},
      {"library count", [&](auto& b) { b[library - 6] = 2; }, ErrorKind::CountMismatch,
       "section 3: library needs do not match the 2 libraries"},
      {"command array length", [&](auto& b) { PutU32(b, library - 26, 3); },
       ErrorKind::CountMismatch, "library command array of 3 bytes"},
      {"library version", [&](auto& b) { b[library + 40] = 'x'; }, ErrorKind::BadRecord,
       "library reference 0"},
      {"class id part", [&](auto& b) { PutU32(b, icoEnd + 4, 12); }, ErrorKind::CountMismatch,
       "class id part of 12 bytes is not a multiple of 8"},
      {"class id kind", [&](auto& b) { PutU32(b, icoEnd + 8, 0x04010003); }, ErrorKind::BadId,
       "class id 0x04010003 is not of kind class"},
      {"variable count past its length", [&](auto& b) { PutU32(b, globals, 100); },
       ErrorKind::CountMismatch, "global variable count 100 does not fit its byte length"},
      {"variable block length", [&](auto& b) { PutU32(b, globals + 4, 79 - 8 + 4); },
       ErrorKind::CountMismatch, "global variable byte length 75 is 4 bytes longer"},
      {"text length past the end", [&](auto& b) { PutU32(b, methodName - 4, 0xFFFFFFF0); },
       ErrorKind::Truncated, "section 3: length runs past the end"},
  };
  for (const auto& c : cases) {
    std::string bytes = Sample();
    c.damage(bytes);
    // Without new checks the reader would stop at the data or header check and never reach the
    // parser that the case is about.
    Reseal(bytes);
    auto read = ReadImage(bytes);
    ASSERT_FALSE(read.Ok()) << c.label;
    EXPECT_EQ(read.Error().kind, c.kind) << c.label << ": " << read.Error().message;
    EXPECT_NE(read.Error().message.find(c.message), std::string::npos)
        << c.label << ": \"" << read.Error().message << "\"";
  }
}

// There is no error kind here, because a model the writer refuses must give BadModel in each case.
struct ModelCase {
  const char* label;
  std::function<void(Image&)> change;
  const char* message;
};

TEST(ImageWriter, RefusesModelsItsReaderWouldNotGiveBack) {
  // The indexes follow the order in SampleImage: windows[1] is the main window, with its first
  // menu entry at elements[1], the start item at 2 and the frame 0x16010030 at 7.
  const ModelCase cases[] = {
      {"menu body on a control",
       [](Image& m) { m.resources.windows[1].elements[7].body = MenuItem{}; },
       "element 0x16010030: a menu-item body belongs to menu items only"},
      {"control body on a menu item",
       [](Image& m) { m.resources.windows[1].elements[1].body = Control{}; },
       "menu-item body belongs to menu items only"},
      {"unknown control type",
       [](Image& m) { m.resources.windows[1].elements[7].type = static_cast<ControlType>(2); },
       "has unknown type 2"},
      {"element id of the wrong kind",
       [](Image& m) { m.resources.windows[1].elements[7].id = 0x26010030; },
       "element id 0x26010030 is not of kind control"},
      {"zero byte in a menu caption",
       [](Image& m) {
         // Captions are stored with a terminating zero, so a zero inside one would end it early
         // when read back.
         std::get<MenuItem>(m.resources.windows[1].elements[2].body).caption += '\0';
       },
       "caption holds a zero byte"},
      {"too many dimensions", [](Image& m) { m.program.globals[0].dimensions.assign(256, 1); },
       "more than 255 dimensions"},
      {"CR in a library name", [](Image& m) { m.program.libraries[0].name += '\r'; },
       "library name or identifier holds a CR"},
      {"constant of no constant kind", [](Image& m) { m.resources.constants[0].id = 0x16010040; },
       "no constant kind"},
      {"window without class", [](Image& m) { m.resources.windows[0].classId = 0; },
       "window class id 0x00000000"},
      {"start-up window of the wrong kind", [](Image& m) { m.program.startupWindow = 0x19010003; },
       "start-up window id 0x19010003"},
      {"id with a second byte other than 1", [](Image& m) { m.program.methods[0].id = 0x04020011; },
       "method id 0x04020011"},
  };
  for (const auto& c : cases) {
    // Each change gets a newly built model, so one case cannot spoil the next.
    Image model = image_test::SampleImage();
    c.change(model);
    auto written = WriteImage(model);
    ASSERT_FALSE(written.Ok()) << c.label;
    EXPECT_EQ(written.Error().kind, ErrorKind::BadModel) << c.label;
    EXPECT_NE(written.Error().message.find(c.message), std::string::npos)
        << c.label << ": \"" << written.Error().message << "\"";
  }
}

}  // namespace
