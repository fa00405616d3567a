// The readable image description: the shipped one gives the windows, menu tree and constants the
// program needs; faults in a description are refused with their line.

#include "data/image/description.h"

#include <gtest/gtest.h>

#include <map>

#include "data/image/attach.h"
#include "image/builtin_constants.h"
#include "image/image.h"
#include "image/resources.h"
#include "ime/punctuation.h"
#include "platform/files.h"
#include "platform/gbk.h"

namespace {

using image_description::ParseDescription;
using image_description::Sources;

// Paths inside the description are relative to this folder.
const std::string kFolder = MOSUO_SOURCE_DIR "/data/image/";

// The parser reaches the outside through these two lookups: one reads a file by its path, the
// other gives the bytes of a constant that the program's code produces. An empty optional means
// there is no such source.
Sources ShippedSources() {
  return {[](const std::string& path) { return files::ReadWhole(kFolder + path); },
          [](std::string_view name) -> std::optional<std::string> {
            if (name == "punctuationTable") return std::string(PunctuationTableText());
            return std::nullopt;
          }};
}

// Parsed once and shared by the tests below. A parse error is reported in whichever test asks
// first, and an empty image stands in, so the later tests fail on their own checks instead of
// reading a missing value. EXPECT is used because ASSERT cannot leave a function that returns a
// value.
const image::Image& Shipped() {
  static const image::Image img = [] {
    auto parsed = ParseDescription(*files::ReadWhole(kFolder + "program.desc"), ShippedSources());
    EXPECT_TRUE(parsed.Ok()) << parsed.Error().message;
    return parsed.Ok() ? parsed.Value() : image::Image{};
  }();
  return img;
}

// An unknown name fails the test but still returns a valid reference, to a static empty window, so
// the caller's loops simply find nothing.
const image::Window& WindowNamed(const std::string& name) {
  for (const auto& w : Shipped().resources.windows) {
    if (w.name == name) return w;
  }
  static const image::Window none;
  ADD_FAILURE() << "no window " << name;
  return none;
}

TEST(ShippedDescriptionTest, SixWindowsStartingWithTheLoginWindow) {
  std::vector<std::string> names;
  for (const auto& w : Shipped().resources.windows) names.push_back(w.name);
  // Comparing whole vectors pins the order of the windows as well as their names.
  EXPECT_EQ(names, (std::vector<std::string>{"LoginWindow", "MainWindow", "CodeLookupWindow",
                                             "SettingsWindow", "HistoryWindow", "UserEditWindow"}));
  EXPECT_EQ(Shipped().program.startupWindow, WindowNamed("LoginWindow").id);
  EXPECT_EQ(Shipped().program.globals.size(), 14u);
  ASSERT_EQ(Shipped().program.libraries.size(), 1u);
  EXPECT_EQ(Shipped().program.libraries[0], image::CoreLibrary());
  // The image writer takes it as it is, and its reader gives it back.
  auto bytes = image::WriteImage(Shipped());
  ASSERT_TRUE(bytes.Ok()) << bytes.Error().message;
  // Compares the whole model, so a field that the writer drops or the reader misreads shows up
  // here even if no other test looks at it.
  EXPECT_EQ(image::ReadImage(bytes.Value()).Value(), Shipped());
}

// The menu is stored as a flat list, parents before children, with the depth in level. An entry
// belongs to the nearest earlier one that is a level higher: 音效 at level 3 lies under 声音 at level
// 2, which lies under 设置 at level 1.
TEST(ShippedDescriptionTest, FileMenuTreeAsDesigned) {
  struct Item {
    std::uint32_t level;
    const char* caption;
    std::uint32_t flags;
  };
  const Item expected[] = {
      {0, "文件", 1},
      {1, "综合设置", 0},
      {1, "设置", 0},
      {2, "声音", 0},
      {3, "音效", 4},
      {3, "音乐", 0},
      {2, "测试文章", 0},
      {3, "第一次亲密接触", 0},
      {3, "雨衣", 0},
      {3, "-", 0},
      {3, "E 文", 0},
      {3, "-", 0},
      {3, "自助餐", 0},
      {3, "选择自助餐文件", 0},
      {2, "颜色设置", 0},
      {1, "-", 0},
      {1, "外观", 0},
      {2, "普通", 0},
      {2, "-", 0},
      {2, "黑金", 0},
      {2, "木材", 0},
      {1, "输入法", 0},
      {2, "关闭五笔输入法", 0},
      {2, "五笔编码查询", 0},
      {1, "启动编码提示", 0},
      {1, "-", 0},
      {1, "查看成长历程", 0},
      {1, "-", 0},
      {1, "用户", 0},
      {2, "修改用户资料", 0},
      {2, "更改用户", 0},
      {1, "-", 0},
      {1, "关于墨梭小子", 0},
  };
  std::vector<const image::MenuItem*> items;
  // A window's elements mix controls and menu items; this keeps the items in their stored order,
  // which the comparison below relies on.
  for (const auto& e : WindowNamed("MainWindow").elements) {
    if (auto* item = std::get_if<image::MenuItem>(&e.body)) items.push_back(item);
  }
  // Has to stop the test on a mismatch, since the loop uses the same index for both lists.
  ASSERT_EQ(items.size(), std::size(expected));
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(expected[i].caption);
    EXPECT_EQ(items[i]->level, expected[i].level);
    EXPECT_EQ(gbk::ToUtf8(items[i]->caption), expected[i].caption);
    EXPECT_EQ(items[i]->flags, expected[i].flags);
    // Commands have handlers; submenu entries and separators do not.
    const bool submenu = i + 1 < items.size() && items[i + 1]->level > items[i]->level;
    // An entry is a submenu when the next one is deeper. 声音 (2) is followed by 音效 (3), so it must
    // have no handler; 音效 is followed by 音乐, also at 3, so it must have one. The last entry has no
    // successor and counts as a command. The std::string makes this a comparison of text, not of
    // pointers.
    EXPECT_EQ(items[i]->clickHandler != 0, !submenu && expected[i].caption != std::string("-"));
  }
}

TEST(ShippedDescriptionTest, ControlsStandWhereTheWindowsPlaceThem) {
  struct Place {
    const char* window;
    const char* caption;
    image::ControlType type;
    std::int32_t left, top, width, height;
  };
  using T = image::ControlType;
  // Each row is looked up by window, type and caption together. A window is also an element of its
  // own list, which is why rows of type Window can be found the same way.
  const Place places[] = {
      {"LoginWindow", "墨梭小子2.1", T::Window, 50, 50, 186, 200},
      {"LoginWindow", "登陆", T::Label, 14, 170, 38, 19},
      {"MainWindow", "墨梭小子 2.1 <五笔>", T::Window, 50, 50, 470, 435},
      {"MainWindow", "操作", T::Label, 177, 33, 49, 44},
      {"MainWindow", "  岚舟五笔 1.0", T::Label, 1, 1, 157, 21},
      {"CodeLookupWindow", "实时提示", T::CheckBox, 69, 59, 69, 17},
      {"SettingsWindow", "确认", T::Label, 255, 67, 47, 42},
      {"SettingsWindow", "播放", T::Button, 175, 79, 36, 19},
      {"HistoryWindow", "清空", T::Button, 360, 5, 38, 35},
      {"UserEditWindow", "确定", T::Label, 78, 80, 42, 21},
  };
  for (const auto& p : places) {
    SCOPED_TRACE(std::string(p.window) + " " + p.caption);
    const image::Control* found = nullptr;
    // Menu items give a null control here and are passed over, as are controls that have no
    // caption property.
    for (const auto& e : WindowNamed(p.window).elements) {
      auto* c = std::get_if<image::Control>(&e.body);
      const image::Property* caption =
          c ? image::FindProperty(*c, image::property::kCaption) : nullptr;
      if (!found && e.type == p.type && caption && gbk::ToUtf8(caption->value) == p.caption) {
        found = c;  // the first: picture buttons come before the banner's
      }
    }
    ASSERT_NE(found, nullptr);
    // Comparing arrays shows all four numbers in one failure message.
    EXPECT_EQ((std::array{found->left, found->top, found->width, found->height}),
              (std::array{p.left, p.top, p.width, p.height}));
  }
}

// A parent of 0 means the control sits directly on the window. Any other value must be the id of
// an element of the same window, and that element must be a control, or std::get throws.
TEST(ShippedDescriptionTest, NestedControlsPointAtTheirParent) {
  const auto& main = WindowNamed("MainWindow");
  std::map<image::ObjectId, const image::Element*> byId;
  // The map is filled completely first, so a child may be listed before its parent.
  for (const auto& e : main.elements) byId[e.id] = &e;
  int inStatusBar = 0;
  for (const auto& e : main.elements) {
    auto* c = std::get_if<image::Control>(&e.body);
    if (!c || c->parent == 0) continue;
    // Checked before the lookup, because operator[] would insert a null pointer for an unknown id
    // and the next line would follow it.
    ASSERT_TRUE(byId.count(c->parent));
    const auto& parent = std::get<image::Control>(byId[c->parent]->body);
    // The status bar is the one frame of 243 x 40 with five children.
    if (parent.width == 243 && parent.height == 40) ++inStatusBar;
  }
  EXPECT_EQ(inStatusBar, 5);
}

TEST(ShippedDescriptionTest, EveryNamedConstantIsThereWithItsBytes) {
  for (const auto& named : builtin::kConstantNames) {
    SCOPED_TRACE(named.name);
    // Goes through the ids the program itself uses, so a constant left out of the description is
    // reported by name.
    const image::Constant* c = image::FindConstant(Shipped(), named.id);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->bytes.empty());
  }
  // These checks go by position: entry 2 of kConstantNames is the punctuation table and entry 0
  // the key click. Reordering that list means changing the indices here.
  const auto* table = image::FindConstant(Shipped(), builtin::kConstantNames[2].id);
  EXPECT_EQ(table->bytes, PunctuationTableText());
  EXPECT_EQ(table->bytes.size(), 104u);
  EXPECT_EQ(image::FindConstant(Shipped(), builtin::kConstantNames[0].id)->bytes,
            *files::ReadWhole(MOSUO_SOURCE_DIR "/data/assets/keyclick.wav"));
  // The size adds up as 6 bytes of header, two directory entries of 16, then 744 for the large
  // picture (40 header, 64 palette, 512 pixels, 128 mask) and 296 for the small one (40, 64, 128,
  // 64): 6 + 32 + 744 + 296 = 1078.
  EXPECT_EQ(Shipped().program.icon.size(), 1078u);  // 32 x 32 and 16 x 16, 16 colours
}

// The text follows a common head, and error is the beginning of the expected message, so a case
// may leave the rest open, as "unclosed" does.
struct FaultCase {
  const char* name;
  const char* text;
  const char* error;
};

TEST(DescriptionFaultTest, FaultsNameTheirLine) {
  const char* head = "startup W\nwindow W 1x1\n";
  const FaultCase cases[] = {
      {"unknown statement", "frobnicate x\n", "line 3: cannot read the statement frobnicate"},
      {"tab indentation", "\tlabel - 1,1\n", "line 3: indent with spaces"},
      {"unclosed quote", "  label - \"abc\n", "line 3: unclosed"},
      {"odd indentation", "   label - 1,1\n", "line 3: indent by two spaces"},
      {"unknown control kind", "  gadget g 1,1\n", "line 3: unknown control kind gadget"},
      {"control without name", "  label \"x\"\n", "line 3: a control needs a name"},
      {"nested too deep", "  label a 1,1\n      label b 1,1\n",
       "line 4: a control nested too deep"},
      {"place after size", "  label a 4x4 1,1\n", "line 3: cannot read 1,1"},
      {"bad colour", "  label a textcolour=1,2\n", "line 3: colour 1,2 is not R,G,B"},
      {"unknown picture", "  picture a picture=nothing\n", "line 3: no picture named nothing"},
      {"duplicate control name", "  label a\n  label a\n", "line 4: a second element named a"},
      {"second top menu entry", "  menu\n    item a \"A\"\n    item b \"B\"\n",
       "line 5: a menu has one top entry"},
      {"menu item too deep", "  menu\n    item a \"A\"\n        item b \"B\"\n",
       "line 5: a menu item nested too deep"},
      {"unknown constant name", "constant mystery file x\n", "line 3: no constant id for mystery"},
      {"missing file", "constant logo file nowhere.gif\n", "line 3: cannot read nowhere.gif"},
      {"unknown type", "global g float\n", "line 3: unknown type float"},
      {"indented line outside a window", "global g text\n  label a\n",
       "line 4: an indented line belongs to a window"},
  };
  // Both lookups find nothing, which is what the missing file case needs. The unknown constant
  // case also names a file that cannot be read, so it shows that the constant's name is refused
  // first.
  const Sources sources{[](const std::string&) { return std::optional<std::string>(); },
                        [](std::string_view) { return std::optional<std::string>(); }};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = std::string(head) + c.text;
    auto parsed = ParseDescription(text, sources);
    // Stops here if the text was accepted, since there would be no error to read below.
    ASSERT_FALSE(parsed.Ok());
    EXPECT_EQ(parsed.Error().kind, image::ErrorKind::BadModel);
    // rfind with position 0 matches only at the beginning of the message, so the line number is
    // checked too.
    EXPECT_EQ(parsed.Error().message.rfind(c.error, 0), 0u) << parsed.Error().message;
  }
  // This text is faulty only as a whole: each line reads well, but no window has the name given as
  // start-up. The wording is therefore looked for anywhere in the message, without a line number.
  auto noStartup = ParseDescription("startup Nowhere\nwindow W 1x1\n", sources);
  ASSERT_FALSE(noStartup.Ok());
  EXPECT_NE(noStartup.Error().message.find("no start-up window"), std::string::npos);
}

TEST(DescriptionTest, HandlersAreSharedMethodsOfTheWindowsClass) {
  const Sources sources{[](const std::string&) { return std::optional<std::string>(); },
                        [](std::string_view) { return std::optional<std::string>(); }};
  // Gives five elements in this order: 0 the window itself, 1 the top entry, 2 item a, 3 the
  // separator, 4 item b. The indices below depend on it.
  auto parsed = ParseDescription(
      "startup W\nwindow W 10,20 30x40 \"标题\" hidden\n  menu\n    item top \"T\" popup\n"
      "      item a \"A\" checked -> Go\n      separator\n      item b \"B\" -> Go\n",
      sources);
  ASSERT_TRUE(parsed.Ok()) << parsed.Error().message;
  const auto& img = parsed.Value();
  // Both items name Go, yet there is one method, owned by the window's class, and both handlers
  // carry its id.
  ASSERT_EQ(img.program.methods.size(), 1u);
  EXPECT_EQ(img.program.methods[0].owner, img.program.classes[0].id);
  EXPECT_EQ(img.program.methods[0].name, "Go");
  const auto& elements = img.resources.windows[0].elements;
  ASSERT_EQ(elements.size(), 5u);
  const auto& self = std::get<image::Control>(elements[0].body);
  EXPECT_EQ((std::array{self.left, self.top, self.width, self.height}),
            (std::array{10, 20, 30, 40}));
  // Equality, not a bit test: hidden must be the only flag set.
  EXPECT_EQ(self.flags, image::kControlHidden);
  EXPECT_EQ(gbk::ToUtf8(image::FindProperty(self, image::property::kCaption)->value), "标题");
  EXPECT_EQ(std::get<image::MenuItem>(elements[2].body).clickHandler, img.program.methods[0].id);
  EXPECT_EQ(std::get<image::MenuItem>(elements[4].body).clickHandler, img.program.methods[0].id);
  EXPECT_EQ(std::get<image::MenuItem>(elements[3].body).caption, "-");
  // The next free serial lies above every id handed out.
  EXPECT_GT(img.program.nextSerial & 0xFFFF, image::SerialOf(elements.back().id));
}

TEST(AttachTest, ResourcesReplaceAnEarlierBlock) {
  // Split in two because a hex escape takes in every hex digit after it: written together, the E
  // would become part of \x7f.
  const std::string program =
      "\x7f"
      "ELF fake program bytes";
  const std::string img = image::WriteImage(Shipped()).Value();
  auto once = image_description::AttachResources(program, img, Shipped().program.icon);
  ASSERT_TRUE(once.Ok()) << once.Error().message;
  // Attaching to a program that already has a block must give the same bytes as attaching once;
  // otherwise each rebuild would make the file longer.
  auto twice = image_description::AttachResources(once.Value(), img, Shipped().program.icon);
  ASSERT_TRUE(twice.Ok());
  EXPECT_EQ(twice.Value(), once.Value());
  EXPECT_EQ(image_description::WithoutResourceBlock(once.Value()), program);
  // With no block to remove, the program comes back unchanged.
  EXPECT_EQ(image_description::WithoutResourceBlock(program), program);
  const auto table = image::FindResourceBlock(once.Value()).Value();
  std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;
  for (const auto& r : table) {
    entries.push_back({r.type, r.id});
    EXPECT_EQ(r.language, 2052u);
  }
  // One entry holds the image, and the icon makes three: one for each of its two pictures and one
  // for the group that joins them. The vectors are compared in order, so the order of the table is
  // fixed as well.
  EXPECT_EQ(entries,
            (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{image::kRtRcData, 200},
                                                                  {image::kRtIcon, 1},
                                                                  {image::kRtIcon, 2},
                                                                  {image::kRtGroupIcon, 101}}));
  // The way back: the image found in the finished executable equals the attached one byte for
  // byte.
  EXPECT_EQ(image::ImageFromExecutable(once.Value()).Value(), img);
  // Icon bytes that cannot be read as an icon are refused with an error instead of being attached.
  EXPECT_FALSE(image_description::AttachResources(program, img, "not an icon").Ok());
}

}  // namespace
