// The command menu as a whole: the live tree item by item after start-up (the default user and a
// registered user with stored settings), the tree of a new window against the program image's
// description, and every item's action running its command.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QTimer>
#include <functional>
#include <set>

#include "app/application.h"
#include "data/image/description.h"
#include "ime/code_lookup_window.h"
#include "ime/punctuation.h"
#include "platform/gbk.h"
#include "settings/settings_window.h"
#include "tests/settings/recording_sound.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/gbk_text.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_dir.h"
#include "tests/support/widget_events.h"

namespace {

// Items the live menu carries beyond the program image's tree: each stands right after the item
// named by `after`, at `level`. Nothing else may differ.
struct Addition {
  int level;
  const char* after;
  const char* caption;
};
const std::vector<Addition> kLiveOnlyItems = {};

// One item of a menu tree, as a line: level, caption ("-" for a separator) and its state.
struct Item {
  int level;
  std::string caption;
  QAction* action = nullptr;
};

void Walk(QMenu* menu, int level, std::vector<Item>& out) {
  for (QAction* action : menu->actions()) {
    out.push_back({level, action->isSeparator() ? "-" : action->text().toStdString(), action});
    if (QMenu* sub = action->menu<QMenu*>()) Walk(sub, level + 1, out);
  }
}

// The whole tree below the hidden top entry "文件" (level 0).
std::vector<Item> LiveTree(MainWindow& w) {
  std::vector<Item> items{{0, w.fileMenu->title().toStdString(), w.fileMenu->menuAction()}};
  Walk(w.fileMenu, 1, items);
  return items;
}

// "3 音效 [x]": "[ ]" an item that takes a check mark, "[x]" a checked one, "off" disabled.
std::string Line(const Item& item, bool designView = false) {
  std::string line = std::to_string(item.level) + " " + item.caption;
  if (item.level == 0) return line;
  const QAction* a = item.action;
  if (designView) return a->isChecked() ? line + " [x]" : line;
  if (a->isCheckable()) line += a->isChecked() ? " [x]" : " [ ]";
  if (!a->isEnabled()) line += " off";
  return line;
}

// The lines joined, one a line, so that a failure shows the difference line by line.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::string Lines(const std::vector<Item>& items) {
  std::vector<std::string> lines;
  for (const Item& item : items) lines.push_back(Line(item));
  return Joined(lines);
}

// The item reached by its captions, as a user finds it: "设置>测试文章>E 文".
QAction* ItemAt(MainWindow& w, const std::string& path) {
  QMenu* menu = w.fileMenu;
  std::size_t from = 0;
  while (menu) {
    const std::size_t slash = path.find('>', from);
    const QString caption = QString::fromStdString(path.substr(from, slash - from));
    QAction* found = nullptr;
    for (QAction* a : menu->actions())
      if (!a->isSeparator() && a->text() == caption) found = a;
    if (!found || slash == std::string::npos) return found;
    menu = found->menu<QMenu*>();
    from = slash + 1;
  }
  return nullptr;
}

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

class CommandMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteTinyCodeTable(dir_);
    std::string chinese;
    for (int i = 0; i < 40; ++i) chinese += G("中文测试") + "\r\n";
    dir_.Write("dj.ktq", chinese);
    dir_.Write("yy.ktq", chinese);
    dir_.Write("english.ktq", std::string(400, 'e'));
    custom_ = dir_.Write("mine.txt", std::string(200, 'k'));
    files::CreateDirectory(dir_.Slashed() + "skins");
    for (const char* sub : {"hj", "mc"}) files::CreateDirectory(dir_.Slashed() + "skins/" + sub);
    for (const char* file : {"hj/pic1.gif", "hj/pic21.gif", "hj/pic22.gif", "mc/pic1.jpg",
                             "mc/pic21.jpg", "mc/pic22.jpg", "mc/pic3.jpg"}) {
      auto bytes = files::ReadWhole(std::string(MOSUO_SKINS_SOURCE) + file);
      ASSERT_TRUE(bytes) << file;
      dir_.Write(std::string("skins/") + file, *bytes);
    }
    app_ = std::make_unique<Application>(dir_.Slashed(), clock_, dialogs_, sound_);
    app_->Start();
  }
  void TearDown() override {
    if (MainWindow* w = app_->mainWindow()) w->testTimer.SetInterval(0);
  }
  void LogIn(const char* name, const char* password) {
    accounts::LoginWindow* login = app_->loginWindow();
    ASSERT_NE(login, nullptr);
    login->findChild<QComboBox*>("userNameBox")->setEditText(QString::fromUtf8(name));
    login->findChild<QLineEdit*>("passwordBox")->setText(QString::fromUtf8(password));
    login->LogIn();
    QCoreApplication::processEvents();
  }
  MainWindow& LogInDefaultUser() {
    LogIn("岚舟", "");
    EXPECT_NE(app_->mainWindow(), nullptr);
    dialogs_.shown.clear();
    return *app_->mainWindow();
  }
  // A registered user whose stored settings chose a custom file, the English text, no music and
  // the skin "黑金" (and no key click).
  MainWindow& LogInStoredUser() {
    dialogs_.answers = {Answer::Ok, Answer::Cancel};  // register; keep the default settings
    LogIn("amber", "pw");
    dialogs_.answers = {Answer::Ok};
    app_->mainWindow()->ChangeUser();
    QCoreApplication::processEvents();
    accounts::UserStore& store = app_->store();
    EXPECT_TRUE(store.FindByName(G("amber")));
    EXPECT_TRUE(store.WriteField(
        accounts::Field::Set,
        G("16772829■8388608■14741756■16768511■189■英文■5■■默认■") + custom_ + G("■黑金■")));
    LogIn("amber", "pw");
    EXPECT_NE(app_->mainWindow(), nullptr);
    dialogs_.shown.clear();
    log_.clear();
    return *app_->mainWindow();
  }

  // The item at a path of captions; every item used is noted.
  QAction* Use(MainWindow& w, const std::string& path) {
    QAction* item = ItemAt(w, path);
    EXPECT_NE(item, nullptr) << path;
    if (!item) {
      static QAction none;
      return &none;
    }
    used_.insert(item);
    return item;
  }
  // Every command item of the tree has been used.
  void ExpectEveryItemUsed(MainWindow& w) {
    const std::vector<Item> tree = LiveTree(w);
    for (std::size_t i = 1; i < tree.size(); ++i) {
      const bool submenu = tree[i].action->menu<QMenu*>() != nullptr;
      if (!submenu && tree[i].caption != "-")
        EXPECT_TRUE(used_.count(tree[i].action)) << "never triggered: " << Line(tree[i]);
    }
  }
  // The checked items of a group's submenu, joined by "|".
  static std::string Ticked(MainWindow& w, const std::string& submenuPath) {
    std::string ticked;
    for (QAction* a : ItemAt(w, submenuPath)->menu<QMenu*>()->actions())
      if (a->isChecked()) ticked += (ticked.empty() ? "" : "|") + a->text().toStdString();
    return ticked;
  }

  // Triggers an item; returns the class of the modal window its command opened ("" for none),
  // after `look` has seen it and it has been closed.
  std::string ModalOf(QAction* item, std::function<void(QWidget&)> look = {}) {
    std::string opened;
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      opened = modal->metaObject()->className();
      if (look) look(*modal);
      if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible())
        dialog->reject();
      else if (modal->isVisible())
        modal->close();
    });
    item->trigger();
    QCoreApplication::processEvents();
    return opened;
  }
  // The settings page an item opened, or -1.
  int SettingsPageOf(QAction* item) {
    int page = -1;
    const std::string opened = ModalOf(item, [&](QWidget& modal) {
      page = static_cast<SettingsWindow&>(modal).settingsTabs->currentIndex();
    });
    return opened == "SettingsWindow" ? page : -1;
  }
  // A typed character during a test clicks; the test is left running.
  bool TypingClicks(MainWindow& w) {
    if (!w.TestRunning()) w.StartTest();
    log_.clear();
    w.inputBox->TypeChar('k');
    for (const std::string& entry : log_)
      if (entry == "play click") return true;
    return false;
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const ScriptedDialogs::Shown& shown : dialogs_.shown)
      texts.push_back(shown.text + " | " + shown.title);
    dialogs_.shown.clear();
    return texts;
  }
  // Every item but "修改用户资料" is enabled, whatever has happened.
  static void ExpectNoOtherItemDisabled(MainWindow& w) {
    for (const Item& item : LiveTree(w))
      if (item.caption != "修改用户资料") EXPECT_TRUE(item.action->isEnabled()) << Line(item);
  }

  TempDir dir_;
  FixedClock clock_;
  ScriptedDialogs dialogs_;
  std::vector<std::string> log_;
  RecordingSound sound_{log_};
  std::unique_ptr<Application> app_;
  std::string custom_;
  std::set<QAction*> used_;
};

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
  for (const Item& item : LiveTree(w)) {
    EXPECT_TRUE(item.action->isEnabled()) << Line(item);
    const std::string& previous = live.empty() ? std::string() : live.back();
    const Addition* addition = nullptr;
    for (const Addition& a : kLiveOnlyItems)
      if (a.level == item.level && item.caption == a.caption &&
          previous.substr(previous.find(' ') + 1) == a.after)
        addition = &a;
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

std::string U(const QString& s) {
  return s.toStdString();
}

TEST_F(CommandMenuTest, EveryItemRunsItsCommandForTheDefaultUser) {
  MainWindow& w = LogInDefaultUser();

  // The input method's item: its design caption, then English, then back to Wubi.
  QAction* ime = Use(w, "输入法>关闭五笔输入法");
  ime->trigger();
  EXPECT_EQ(w.ime().Mode(), InputMode::English);
  EXPECT_EQ(U(ime->text()), "激活岚舟五笔1.0");
  EXPECT_EQ(U(w.windowTitle()), " Quorvin Dj 2.1 <英文>  [ 英汉切换:Ctrl键 ]");
  ASSERT_EQ(Use(w, "输入法>激活岚舟五笔1.0"), ime);
  ime->trigger();
  EXPECT_EQ(w.ime().Mode(), InputMode::Wubi);
  EXPECT_EQ(U(ime->text()), "关闭岚舟五笔1.0");
  EXPECT_EQ(U(w.windowTitle()), " 墨梭小子 2.1 <五笔>  [ 英汉切换:Ctrl键 ]");

  EXPECT_EQ(SettingsPageOf(Use(w, "综合设置")), 3);
  EXPECT_EQ(SettingsPageOf(Use(w, "设置>颜色设置")), 1);

  // The key click: on, off, on again.
  QAction* click = Use(w, "设置>声音>音效");
  for (const bool on : {true, false, true}) {
    EXPECT_EQ(click->isChecked(), on);
    EXPECT_EQ(TypingClicks(w), on);
    w.FinishTest();
    click->trigger();
    ExpectNoOtherItemDisabled(w);
  }
  click->trigger();
  EXPECT_TRUE(click->isChecked());

  // The background music: off, then on again with the default tune.
  QAction* music = Use(w, "设置>声音>音乐");
  log_.clear();
  music->trigger();
  EXPECT_FALSE(music->isChecked());
  EXPECT_FALSE(w.musicOn());
  EXPECT_EQ(log_, std::vector<std::string>{"stop"});
  log_.clear();
  music->trigger();
  EXPECT_TRUE(music->isChecked());
  EXPECT_TRUE(w.musicOn());
  EXPECT_EQ(log_, std::vector<std::string>{"play tune loop"});

  // The test texts: the ticked one stays ticked and starts nothing; another starts at once, also
  // in place of a running test.
  Use(w, "设置>测试文章>第一次亲密接触")->trigger();
  EXPECT_EQ(Ticked(w, "设置>测试文章"), "第一次亲密接触");
  EXPECT_FALSE(w.TestRunning());
  Use(w, "设置>测试文章>雨衣")->trigger();
  EXPECT_EQ(Ticked(w, "设置>测试文章"), "雨衣");
  EXPECT_TRUE(w.TestRunning());
  EXPECT_EQ(w.testKind(), G("中文二"));
  Use(w, "设置>测试文章>E 文")->trigger();
  EXPECT_EQ(Ticked(w, "设置>测试文章"), "E 文");
  EXPECT_TRUE(w.TestRunning());
  EXPECT_EQ(w.testKind(), G("英文"));
  EXPECT_EQ(w.board().CurrentLine(), std::string(52, 'e'));
  EXPECT_EQ(w.ime().Mode(), InputMode::English);
  EXPECT_EQ(U(ime->text()), "激活岚舟五笔1.0");
  w.inputBox->TypeChar('e');
  Use(w, "设置>测试文章>E 文")->trigger();  // ticked already: the test goes on
  EXPECT_EQ(Ticked(w, "设置>测试文章"), "E 文");
  EXPECT_EQ(w.board().TypedCount(), 1);

  // Refused during a test, with their messages; nothing is disabled meanwhile.
  ExpectNoOtherItemDisabled(w);
  Texts();
  EXPECT_EQ(ModalOf(Use(w, "综合设置")), "");
  EXPECT_EQ(ModalOf(Use(w, "设置>颜色设置")), "");
  EXPECT_EQ(Texts(), (std::vector<std::string>{"请先中止现行测试。 | ", "请先中止现行测试。 | "}));
  EXPECT_TRUE(w.TestRunning());
  w.FinishTest();

  // The custom text: no file yet, then one chosen, whose path becomes the item's caption.
  dialogs_.answers = {Answer::Cancel};
  Use(w, "设置>测试文章>自助餐")->trigger();
  EXPECT_EQ(Texts(), std::vector<std::string>{"自助餐文件不存在,是否现在选择? | 注意"});
  EXPECT_EQ(Ticked(w, "设置>测试文章"), "E 文");
  EXPECT_FALSE(w.TestRunning());
  dialogs_.files = {custom_};
  dialogs_.answers = {Answer::Ok};
  Use(w, "设置>测试文章>选择自助餐文件")->trigger();
  EXPECT_EQ(Texts(), std::vector<std::string>{"是否开始测试? | "});
  EXPECT_EQ(U(w.customTextItem->text()), custom_);
  EXPECT_EQ(Ticked(w, "设置>测试文章"), custom_);
  EXPECT_TRUE(w.TestRunning());
  EXPECT_EQ(w.testKind(), G("自助餐"));
  EXPECT_EQ(w.board().CurrentLine(), std::string(52, 'k'));
  w.inputBox->TypeChar('k');
  Use(w, "设置>测试文章>" + custom_)->trigger();  // ticked already: the test goes on
  EXPECT_EQ(Ticked(w, "设置>测试文章"), custom_);
  EXPECT_EQ(w.board().TypedCount(), 1);
  w.FinishTest();

  // The skins: the plain one is worn; the picture skins are for registered users.
  Use(w, "外观>普通")->trigger();
  EXPECT_TRUE(Texts().empty());
  for (const char* skin : {"黑金", "木材"}) {
    Use(w, std::string("外观>") + skin)->trigger();
    EXPECT_EQ(Texts(), std::vector<std::string>{std::string("默认用户不能使用'") + skin +
                                                "'界面。\n请注册为新用户！ | 对不起"});
    EXPECT_EQ(Ticked(w, "外观"), "普通");
  }

  // The code lookup window, opened afresh: without and with live hints.
  delete w.codeLookupWindow();
  Use(w, "输入法>五笔编码查询")->trigger();
  ASSERT_NE(w.codeLookupWindow(), nullptr);
  EXPECT_TRUE(w.codeLookupWindow()->isVisible());
  EXPECT_FALSE(w.codeLookupWindow()->liveHintCheck->isChecked());
  delete w.codeLookupWindow();
  Use(w, "启动编码提示")->trigger();
  ASSERT_NE(w.codeLookupWindow(), nullptr);
  EXPECT_TRUE(w.codeLookupWindow()->isVisible());
  EXPECT_TRUE(w.codeLookupWindow()->liveHintCheck->isChecked());

  EXPECT_EQ(ModalOf(Use(w, "查看成长历程")), "records::HistoryWindow");
  // Disabled for the default user: its action runs nothing.
  EXPECT_EQ(ModalOf(Use(w, "用户>修改用户资料")), "");
  EXPECT_FALSE(w.modifyUserItem->isEnabled());

  // The about box comes over the main window, which stays.
  Use(w, "关于墨梭小子")->trigger();
  ASSERT_NE(app_->loginWindow(), nullptr);
  EXPECT_EQ(app_->loginWindow()->WindowMode(), accounts::LoginWindow::Mode::About);
  EXPECT_TRUE(app_->loginWindow()->isVisible());
  EXPECT_TRUE(w.isVisible());
  app_->loginWindow()->close();
  QCoreApplication::processEvents();

  // A change of user asks first.
  QAction* change = Use(w, "用户>更改用户");
  ExpectEveryItemUsed(w);
  ExpectNoOtherItemDisabled(w);
  dialogs_.answers = {Answer::Cancel};
  change->trigger();
  EXPECT_EQ(Texts(), std::vector<std::string>{" 你真的要退出测试吗？ | 注意："});
  EXPECT_EQ(app_->mainWindow(), &w);
  dialogs_.answers = {Answer::Ok};
  change->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(app_->mainWindow(), nullptr);
  ASSERT_NE(app_->loginWindow(), nullptr);
  EXPECT_EQ(app_->loginWindow()->WindowMode(), accounts::LoginWindow::Mode::ChangeUser);
}

TEST_F(CommandMenuTest, EveryItemRunsItsCommandForARegisteredUser) {
  MainWindow& w = LogInStoredUser();

  // The stored custom file: its item starts a test of it.
  EXPECT_EQ(Ticked(w, "设置>测试文章"), "E 文");
  Use(w, "设置>测试文章>" + custom_)->trigger();
  EXPECT_TRUE(w.TestRunning());
  EXPECT_EQ(w.testKind(), G("自助餐"));
  EXPECT_EQ(Ticked(w, "设置>测试文章"), custom_);

  // The skins refuse during a test.
  for (const char* skin : {"普通", "黑金", "木材"}) {
    SCOPED_TRACE(skin);
    Use(w, std::string("外观>") + skin)->trigger();
    EXPECT_EQ(Ticked(w, "外观"), "黑金");
    EXPECT_EQ(w.skinName(), G("黑金"));
  }
  EXPECT_EQ(Texts(), std::vector<std::string>(2, "请先中止测试! |  注意"));
  w.FinishTest();

  for (const char* skin : {"黑金", "木材", "普通"}) {
    SCOPED_TRACE(skin);
    Use(w, std::string("外观>") + skin)->trigger();
    EXPECT_EQ(Ticked(w, "外观"), skin);
    EXPECT_EQ(w.skinName(), G(skin));
    EXPECT_TRUE(w.isVisible());
  }
  EXPECT_TRUE(Texts().empty());

  EXPECT_EQ(ModalOf(Use(w, "用户>修改用户资料")), "accounts::UserEditWindow");
  EXPECT_EQ(ModalOf(Use(w, "查看成长历程")), "records::HistoryWindow");
  ExpectNoOtherItemDisabled(w);
}

// The four commands of the buttons, by a left click on the banner's buttons (the plain skin) and on
// the picture buttons (the picture skins).
TEST_F(CommandMenuTest, TheCommandButtonsRunTheirCommandsInEverySkin) {
  enum Command { Start, Stop, Operate, Exit };
  for (const bool pictureSkin : {false, true}) {
    for (const Command command : {Start, Stop, Operate, Exit}) {
      SCOPED_TRACE(std::string(pictureSkin ? "picture " : "banner ") + std::to_string(command));
      dialogs_.answers = {Answer::Cancel};  // keep the default settings
      MainWindow w(accounts::Session{dir_.Slashed(), G("amber"), G("2026-1-1"), ""},
                   MainWindowServices{clock_, dialogs_, sound_, [](int lo, int) { return lo; }});
      w.InitMainWindow();
      w.show();
      if (pictureSkin) Use(w, "外观>黑金")->trigger();
      ASSERT_EQ(w.skinName(), G(pictureSkin ? "黑金" : "普通"));
      chrome::MainChrome& chrome = w.chrome();
      LabelButton* const buttons[] = {pictureSkin ? w.startButton : chrome.bannerStartButton,
                                      pictureSkin ? w.stopButton : chrome.bannerStopButton,
                                      pictureSkin ? w.operateButton : chrome.bannerOperateButton,
                                      pictureSkin ? w.exitButton : chrome.bannerExitButton};
      ASSERT_TRUE(buttons[command]->isVisible());
      int menus = 0;
      QObject::connect(w.fileMenu, &QMenu::aboutToShow, [&menus, &w] {
        ++menus;
        QTimer::singleShot(0, w.fileMenu, &QMenu::close);  // the menu waits for a choice
      });
      if (command == Stop) w.StartTest();
      Click(buttons[command], {10, 10});
      EXPECT_EQ(w.TestRunning(), command == Start);
      EXPECT_EQ(menus, command == Operate ? 1 : 0);
      EXPECT_EQ(w.isVisible(), command != Exit);
    }
  }
}

// "关于墨梭小子" chosen again while its box is open brings that box forward: one about box.
TEST_F(CommandMenuTest, TheAboutBoxOpensOnce) {
  MainWindow& w = LogInDefaultUser();
  auto aboutBoxes = [] {
    int boxes = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* login = qobject_cast<accounts::LoginWindow*>(window);
          login && login->isVisible() && login->WindowMode() == accounts::LoginWindow::Mode::About)
        ++boxes;
    return boxes;
  };
  for (int i = 0; i < 2; ++i) {
    Use(w, "关于墨梭小子")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(aboutBoxes(), 1) << i;
  }
  app_->loginWindow()->close();
  QCoreApplication::processEvents();
  EXPECT_EQ(aboutBoxes(), 0);
  Use(w, "关于墨梭小子")->trigger();  // closed, it opens afresh
  QCoreApplication::processEvents();
  EXPECT_EQ(aboutBoxes(), 1);
  EXPECT_TRUE(w.isVisible());
}

}  // namespace
