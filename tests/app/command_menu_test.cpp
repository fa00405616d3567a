// Every item of the command menu runs its command when its action is triggered, the refusals during
// a test, the changing captions, the command buttons of every skin, and one about box.

#include "command_menu_fixture.h"
#include "learn/root_keyboard_window.h"
#include "tests/support/gbk_text.h"

namespace {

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
  EXPECT_EQ(Shown(w.customTextItem), custom_);
  EXPECT_EQ(Ticked(w, "设置>测试文章"), custom_);
  EXPECT_TRUE(w.TestRunning());
  EXPECT_EQ(w.testKind(), G("自助餐"));
  EXPECT_EQ(w.board().CurrentLine(), std::string(52, 'k'));
  // The weak-character drill: nothing to drill yet, so a message, and the test goes on.
  Use(w, "设置>测试文章>弱字练习")->trigger();
  EXPECT_EQ(Texts(), std::vector<std::string>{"弱字练习还没有足够的数据：先在中文测试里打满 200 "
                                              "个字，练习才能找出你的弱字。 | 注意"});
  EXPECT_EQ(Ticked(w, "设置>测试文章"), custom_);
  EXPECT_TRUE(w.TestRunning());
  // The course: its window, closed, leaves the test and the ticked text as they were.
  EXPECT_EQ(ModalOf(Use(w, "设置>测试文章>五笔课程")), "learn::CourseWindow");
  EXPECT_EQ(Ticked(w, "设置>测试文章"), custom_);
  EXPECT_TRUE(w.TestRunning());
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

  // The root keyboard: the item opens it and, chosen again, closes it.
  QAction* roots = Use(w, "输入法>五笔字根");
  roots->trigger();
  ASSERT_NE(w.rootKeyboardWindow(), nullptr);
  EXPECT_TRUE(w.rootKeyboardWindow()->isVisible());
  EXPECT_TRUE(roots->isChecked());
  roots->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(w.rootKeyboardWindow(), nullptr);
  EXPECT_FALSE(roots->isChecked());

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
