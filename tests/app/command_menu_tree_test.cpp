// The command menu's tree item by item: after start-up for the default user and for a registered
// user with stored settings, and in a new window against the program image's description.

#include "command_menu_fixture.h"
#include "data/image/description.h"
#include "ime/punctuation.h"
#include "tests/support/gbk_text.h"

namespace {

// Items the live menu carries beyond the program image's tree: each stands right after the item
// named by `after`, at `level`. Nothing else may differ.
struct Addition {
  int level;
  const char* after;
  const char* caption;
};
const std::vector<Addition> kLiveOnlyItems = {
    {3, "选择自助餐文件", "弱字练习"},  // the weak-character drill
    {3, "弱字练习", "五笔课程"},        // the course
    {2, "五笔编码查询", "五笔字根"},    // the root keyboard window
};

// The program image's menu tree of MainWindow, from the description the image is built from.
std::vector<std::string> ImageTree() {
  const std::string folder = MOSUO_SOURCE_DIR "/data/image/";
  image_description::Sources sources{
      [folder](const std::string& path) { return files::ReadWhole(folder + path); },
      [](std::string_view name) -> std::optional<std::string> {
        if (name == "punctuationTable") return std::string(PunctuationTableText());
        return std::nullopt;
      }};
  const auto description = files::ReadWhole(folder + "program.desc");
  EXPECT_TRUE(description.has_value());
  auto parsed = image_description::ParseDescription(description.value_or(""), sources);
  EXPECT_TRUE(parsed.Ok()) << parsed.Error().message;
  std::vector<std::string> lines;
  if (!parsed.Ok()) return lines;
  for (const image::Window& window : parsed.Value().resources.windows) {
    if (window.name != "MainWindow") continue;
    for (const auto& element : window.elements) {
      const auto* item = std::get_if<image::MenuItem>(&element.body);
      if (!item) continue;
      std::string line = std::to_string(item->level) + " " + gbk::ToUtf8(item->caption);
      if (item->level == 0) {
        EXPECT_EQ(item->flags, image::kMenuHiddenBarEntry) << line;  // the hidden top entry
      } else if (item->flags & image::kMenuChecked) {
        line += " [x]";
      }
      lines.push_back(line);
    }
  }
  return lines;
}

TEST_F(CommandMenuTest, TheTreeAfterStartUpForTheDefaultUser) {
  MainWindow& w = LogInDefaultUser();
  EXPECT_EQ(w.findChild<QMenuBar*>(), nullptr);  // the top entry is hidden: no menu bar
  const std::vector<std::string> expected = {
      "0 文件",
      "1 综合设置",
      "1 设置",
      "2 声音",
      "3 音效 [x]",
      "3 音乐 [x]",
      "2 测试文章",
      "3 第一次亲密接触 [x]",
      "3 雨衣 [ ]",
      "3 -",
      "3 E 文 [ ]",
      "3 -",
      "3 自助餐 [ ]",
      "3 选择自助餐文件",
      "3 弱字练习 [ ]",
      "3 五笔课程 [ ]",
      "2 颜色设置",
      "1 -",
      "1 外观",
      "2 普通 [x]",
      "2 -",
      "2 黑金 [ ]",
      "2 木材 [ ]",
      "1 输入法",
      "2 关闭五笔输入法",
      "2 五笔编码查询",
      "2 五笔字根 [ ]",
      "1 启动编码提示",
      "1 -",
      "1 查看成长历程",
      "1 -",
      "1 用户",
      "2 修改用户资料 off",
      "2 更改用户",
      "1 -",
      "1 关于墨梭小子",
  };
  EXPECT_EQ(Lines(LiveTree(w)), Joined(expected));
}

TEST_F(CommandMenuTest, TheTreeAfterStartUpForAUserWithStoredSettings) {
  MainWindow& w = LogInStoredUser();
  const std::vector<std::string> expected = {
      "0 文件",
      "1 综合设置",
      "1 设置",
      "2 声音",
      "3 音效 [ ]",
      "3 音乐 [ ]",
      "2 测试文章",
      "3 第一次亲密接触 [ ]",
      "3 雨衣 [ ]",
      "3 -",
      "3 E 文 [x]",
      "3 -",
      "3 " + custom_ + " [ ]",
      "3 选择自助餐文件",
      "3 弱字练习 [ ]",
      "3 五笔课程 [ ]",
      "2 颜色设置",
      "1 -",
      "1 外观",
      "2 普通 [ ]",
      "2 -",
      "2 黑金 [x]",
      "2 木材 [ ]",
      "1 输入法",
      "2 激活岚舟五笔1.0",
      "2 五笔编码查询",
      "2 五笔字根 [ ]",
      "1 启动编码提示",
      "1 -",
      "1 查看成长历程",
      "1 -",
      "1 用户",
      "2 修改用户资料",
      "2 更改用户",
      "1 -",
      "1 关于墨梭小子",
  };
  EXPECT_EQ(Lines(LiveTree(w)), Joined(expected));
  EXPECT_TRUE(Texts().empty());
}

// A new window, before its start-up, shows the tree of the program image: the same captions,
// levels and separators, only "音效" checked, everything enabled.
TEST_F(CommandMenuTest, ANewWindowShowsTheImagesTree) {
  MainWindow w(accounts::Session{dir_.Slashed(), G("amber"), G("2026-1-1"), ""},
               MainWindowServices{clock_, dialogs_, sound_, [](int lo, int) { return lo; }});
  std::vector<std::string> live;
  std::vector<const Addition*> found;
  std::string previous;  // the caption just above, an addition or not
  for (const Item& item : LiveTree(w)) {
    EXPECT_TRUE(item.action->isEnabled()) << Line(item);
    const Addition* addition = nullptr;
    for (const Addition& a : kLiveOnlyItems)
      if (a.level == item.level && item.caption == a.caption && previous == a.after) addition = &a;
    previous = item.caption;
    if (addition)
      found.push_back(addition);
    else
      live.push_back(Line(item, true));
  }
  EXPECT_EQ(found.size(), kLiveOnlyItems.size()) << "an addition is not where its table says";
  const std::vector<std::string> image = ImageTree();
  ASSERT_GT(image.size(), 30u);
  EXPECT_EQ(Joined(live), Joined(image));
}

}  // namespace
