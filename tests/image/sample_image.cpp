/*
 * Builds by hand the one program image that the image tests write, read and damage. SampleImage
 * puts together a new model on each call from a program, two windows and three constants, while
 * SampleBytes writes that model once and shares the result. The parts are tied together by ids:
 * windows and classes name each other, and events and menu items name methods. Tests address
 * elements by index and find places by searching for bytes, so the order of entries, the lengths
 * of texts and the single occurrence of some values must be kept when the sample changes.
 */
#include "tests/image/sample_image.h"

#include "image/byte_io.h"
#include "image/image.h"
#include "platform/gbk.h"

namespace image_test {

using namespace image;

// The source literals are UTF-8 while the image holds GBK, where a Chinese character takes two
// bytes; offsets in the tests count on that.
std::string Gbk(const char* utf8) {
  return gbk::FromUtf8(utf8);
}

// An icon file with two pictures of filler bytes. The 6-byte header and two 16-byte entries put
// the first picture at 38 and the second at 38 + 40 = 78, for 102 bytes in all.
std::string SampleIco() {
  ByteWriter w;
  w.U16(0);
  w.U16(1);
  w.U16(2);
  // Different letters and sizes, so a swapped or wrongly cut picture is noticed.
  const std::string big(40, 'B'), small(24, 's');
  struct Entry {
    std::uint8_t side;
    std::uint32_t size, offset;
  };
  // width, height, colours, reserved, planes, bits, size, offset
  for (Entry e : {Entry{32, 40, 6 + 32}, Entry{16, 24, 6 + 32 + 40}}) {
    w.U8(e.side);
    w.U8(e.side);
    w.U8(16);
    w.U8(0);
    w.U16(1);
    w.U16(4);
    w.U32(e.size);
    w.U32(e.offset);
  }
  w.Bytes(big);
  w.Bytes(small);
  return w.Take();
}

namespace {

// A menu item has no parent id, only its level, so its place in the list matters: the two level 2
// entries come right after the level 1 entry they belong to. Handler 0 stands for no click
// handler.
Element MenuEntry(ObjectId id, std::uint32_t level, std::uint32_t flags, const char* caption,
                  ObjectId handler) {
  return {id, ControlType::MenuItem, MenuItem{level, flags, Gbk(caption), handler}};
}

Element ControlEntry(ObjectId id, ControlType type, Control c) {
  return {id, type, std::move(c)};
}

// The tests use fixed positions in this list: 1 for the menu bar entry, 2 for the start item, 5
// for the checked item, 7 for the frame and 9 for the edit box. A new element belongs at the end,
// or those indexes have to move with it.
Window MainWindow() {
  Window w{kMainWindow, 0x19010004, "", "", {}};
  Control self{0, 0, 640, 480, 0, 0, {{1, 0x04010011}, {2, 0x04010012}}, {}};
  self.properties.push_back({property::kCaption, Gbk("墨梭小子")});
  w.elements.push_back(ControlEntry(0x06010010, ControlType::Window, self));
  w.elements.push_back(MenuEntry(0x2601001F, 0, kMenuHiddenBarEntry, "菜单", 0));
  w.elements.push_back(MenuEntry(kStartMenuItem, 1, 0, "开始测试", 0x04010011));
  w.elements.push_back(MenuEntry(0x26010021, 1, 0, "-", 0));
  w.elements.push_back(MenuEntry(0x26010022, 1, 0, "文本", 0));
  w.elements.push_back(MenuEntry(0x26010023, 2, kMenuChecked, "短文", 0x04010012));
  w.elements.push_back(MenuEntry(0x26010024, 2, 0, "English", 0x04010012));
  Control frame{8, 8, 300, 200, 0, 0, {}, {}};
  w.elements.push_back(ControlEntry(0x16010030, ControlType::Frame, frame));
  // The parent is the id of the frame, as it is for the edit box, so the sample covers nested
  // controls.
  Control canvas{4, 4, 290, 120, 0x16010030, 0, {{3, 0x04010013}}, {}};
  canvas.properties.push_back({property::kTextColour, U32Property(0x000000FF)});
  w.elements.push_back(ControlEntry(0x16010031, ControlType::Canvas, canvas));
  // Event -1 makes sure a negative event number is part of the written data.
  Control input{4, 130, 290, 20, 0x16010030, kControlHidden, {{-1, 0x04010013}}, {}};
  input.properties.push_back({property::kMaxLength, U32Property(255)});
  w.elements.push_back(ControlEntry(0x16010032, ControlType::EditBox, input));
  Control start{320, 8, 80, 24, 0, kControlDisabled, {{0, 0x04010011}}, {}};
  start.properties.push_back({property::kCaption, Gbk("开始")});
  // The explicit length 10 keeps the zero bytes inside the picture data.
  start.properties.push_back({property::kPicture, std::string("GIF89a\x01\x00\x01\x00", 10)});
  w.elements.push_back(ControlEntry(0x16010033, ControlType::Label, start));
  Control timer{0, 0, 0, 0, 0, 0, {{1, 0x04010013}}, {{property::kInterval, U32Property(900)}}};
  w.elements.push_back(ControlEntry(0x16010034, ControlType::Timer, timer));
  return w;
}

Program SampleProgram() {
  Program p;
  // The low half, 0x43, lies above the serials spelled out in this file, so ids handed out from
  // here on would not repeat them.
  p.nextSerial = 0x00010043;
  p.noEffect = 0x12345678;
  p.libraries.push_back(CoreLibrary());
  p.startupWindow = kLoginWindow;
  p.icon = SampleIco();
  // The class names its window and the window names this class, so both ids have to change
  // together.
  p.classes.push_back({0x19010003, kLoginWindow, "", "", {}});
  p.classes.push_back({0x19010004, kMainWindow, "", "", {{0x15010005, data_type::kText, 0, {}}}});
  Method start{0x04010011, 0x19010004, 0, data_type::kNone, "", "", {}, {}, "\x01\x02\x03"};
  start.locals.push_back({0x25010014, data_type::kInteger, 0, {}});
  // The only method with a comment, parameters and a filled name; its name is also the pattern by
  // which a test finds the method's length field.
  Method compare{0x04010012,  0x19010004, 1,  data_type::kLogical,    Gbk("比较"),
                 Gbk("注释"), {},         {}, std::string(37, '\x7F')};
  compare.parameters.push_back({0x25010015, data_type::kText, 2, {}});
  compare.parameters.push_back({0x25010016, data_type::Library(3), 0, {}});
  Method tick{0x04010013, 0x19010004, 0, data_type::kInteger, "", "", {}, {}, ""};
  p.methods = {start, compare, tick};
  // A test finds the variable block by this id, so it must stay the first global and must not be
  // used anywhere else in the sample.
  p.globals.push_back({0x05010017, data_type::kText, 0, {}});
  // An array of 7 by 3, the one global with dimensions.
  p.globals.push_back({0x05010018, data_type::kBytes, 1, {7, 3}});
  p.globals.push_back({0x05010019, data_type::kDateTime, 0, {}});
  return p;
}

}  // namespace

Image SampleImage() {
  Image img;
  img.project.texts[ProjectInfo::kProduct] = Gbk("墨梭小子 2.1");
  img.project.texts[ProjectInfo::kDescription] = Gbk("中英文打字练习");
  img.project.texts[ProjectInfo::kClosing] = Gbk("谢谢");
  img.program = SampleProgram();
  Window login{kLoginWindow, 0x19010003, "", "", {}};
  login.elements.push_back(
      ControlEntry(0x06010006, ControlType::Window, Control{0, 0, 320, 200, 0, 0, {}, {}}));
  login.elements.push_back(ControlEntry(0x16010007, ControlType::ComboBox,
                                        Control{10, 10, 120, 22, 0, 0, {{2, 0x04010013}}, {}}));
  // The main window has to stay second, because the tests reach it as windows[1].
  img.resources.windows = {login, MainWindow()};
  img.resources.constants.push_back({kReadmeText, Gbk("请先中止测试!")});
  img.resources.constants.push_back({kLogoPicture, std::string("GIF89a\0\0\x01\x02\x03", 11)});
  // Here too the length is given, 4 + 4 + 4 = 12, because of the zero bytes after the 4.
  img.resources.constants.push_back({kClickSound, std::string("RIFF\x04\0\0\0WAVE", 12)});
  return img;
}

// Written on the first call and then kept for the whole run, so the reference stays valid. A test
// that wants to damage the bytes must work on a copy.
const std::string& SampleBytes() {
  static const std::string bytes = WriteImage(SampleImage()).Value();
  return bytes;
}

}  // namespace image_test
