// The settings window as the main window opens it, and the music switch of its menu.

#include <gtest/gtest.h>

#include <QTest>

#include "app/main_window.h"
#include "platform/gbk.h"
#include "settings_modal.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/gbk_text.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/recording_sound.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_dir.h"

namespace {

// Drives the main window's settings and music menu items and checks what the window, its board and
// the sound log hold afterwards. The fixture opens a real MainWindow on a temporary directory with
// a fixed clock, scripted dialogs and a sound that writes to log_. Triggering a settings item
// blocks until the modal window closes, so a test first queues its work with WhenSettingsOpen and
// then triggers the item. A callback that does not call ApplySettings ends in a cancel.
class SettingsCommandsTest : public ::testing::Test {
 protected:
  // The files are written before the window opens, so that start-up already finds them.
  void SetUp() override {
    WriteTinyCodeTable(dir_);
    dir_.Write("dj.ktq", RepeatedLines(G("中文测试"), 40));
    dir_.Write("english.ktq", std::string(400, 'e'));
    window_ = OpenMainWindow({dir_.Slashed(), G("默认用户"), G("无注册")},
                             {clock_, dialogs_, sound_, LowestChoice});
  }
  // Opens the window through a menu item and gives back the page it showed.
  int PageOpenedBy(QAction* item) {
    // Stays -1 if the callback never runs, which matches no page the tests expect.
    int page = -1;
    // Queued ahead of trigger(), which does not return until the window has closed; that wait also
    // keeps the captured page alive.
    WhenSettingsOpen([&](SettingsWindow& w) { page = w.settingsTabs->currentIndex(); });
    item->trigger();
    return page;
  }

  TempDir dir_;
  FixedClock clock_;
  ScriptedDialogs dialogs_;
  // Must stand before sound_, which is constructed from it and appends to it.
  std::vector<std::string> log_;
  RecordingSound sound_{log_};
  // Declared last, so it is destroyed first, while the clock, dialogs and sound it was given still
  // exist.
  std::unique_ptr<MainWindow> window_;
};

TEST_F(SettingsCommandsTest, TheMenuItemsOpenTheirPages) {
  MainWindow& w = *window_;
  ASSERT_FALSE(w.fileMenu->actions().empty());
  EXPECT_EQ(w.fileMenu->actions().front(), w.generalSettingsItem);
  QMenu* setupMenu = w.fileMenu->actions().at(1)->menu();
  ASSERT_NE(setupMenu, nullptr);
  EXPECT_EQ(setupMenu->title().toStdString(), "设置");
  EXPECT_EQ(setupMenu->actions().back(), w.colorSettingsItem);
  EXPECT_EQ(w.generalSettingsItem->text().toStdString(), "综合设置");
  EXPECT_EQ(w.colorSettingsItem->text().toStdString(), "颜色设置");

  EXPECT_EQ(PageOpenedBy(w.generalSettingsItem), 3);
  // The start tab follows the item used last and keeps its value after the window is cancelled.
  EXPECT_EQ(w.settingsStartTab(), 3);
  EXPECT_EQ(PageOpenedBy(w.colorSettingsItem), 1);
  EXPECT_EQ(w.settingsStartTab(), 1);
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(SettingsCommandsTest, RefusedWhileATestRuns) {
  MainWindow& w = *window_;
  w.StartTest();
  for (QAction* item : {w.generalSettingsItem, w.colorSettingsItem}) {
    // Emptied for each item, so that a count of one means this item showed its own message.
    dialogs_.shown.clear();
    item->trigger();  // no window opens, so nothing waits here
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_EQ(dialogs_.shown[0].text, "请先中止现行测试。");
    EXPECT_EQ(dialogs_.shown[0].style, 0);
    EXPECT_EQ(dialogs_.shown[0].title, "");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
  EXPECT_TRUE(w.TestRunning());
}

TEST_F(SettingsCommandsTest, ConfirmAppliesToTheMainWindow) {
  MainWindow& w = *window_;
  // Drops the music started at start-up, so the single "stop" expected below can come from nothing
  // but applying.
  log_.clear();
  WhenSettingsOpen([](SettingsWindow& s) {
    // Five different greys, so that two colours swapped on the way to the main window would fail a
    // comparison.
    s.displayTextColorPicker->SetColor(MakeRgb(1, 1, 1));
    s.correctTextColorPicker->SetColor(MakeRgb(2, 2, 2));
    s.correctBackColorPicker->SetColor(MakeRgb(3, 3, 3));
    s.typedTextColorPicker->SetColor(MakeRgb(4, 4, 4));
    s.errorBackColorPicker->SetColor(MakeRgb(5, 5, 5));
    // Row 2 is the English text, as the test kind below confirms.
    s.textChoiceList->setCurrentIndex(2);
    s.keySoundCheck->setChecked(false);
    s.musicCheck->setChecked(false);
    s.ApplySettings();
  });
  w.colorSettingsItem->trigger();
  const BoardColors& c = w.board().Colors();
  EXPECT_EQ(c.displayText, MakeRgb(1, 1, 1));
  EXPECT_EQ(c.correctText, MakeRgb(2, 2, 2));
  EXPECT_EQ(c.correctBack, MakeRgb(3, 3, 3));
  EXPECT_EQ(w.typedTextBox->canvas().TextColor(), MakeRgb(4, 4, 4));
  EXPECT_EQ(c.errorBack, MakeRgb(5, 5, 5));
  // The error background arrives in two places: the board's colours and the pen of the test text's
  // canvas.
  EXPECT_EQ(w.testTextBox->canvas().Pen(), MakeRgb(5, 5, 5));
  EXPECT_EQ(w.testKind(), G("英文"));
  EXPECT_TRUE(w.englishTextItem->isChecked());
  EXPECT_FALSE(w.chineseText1Item->isChecked());
  EXPECT_FALSE(w.soundEffectsItem->isChecked());
  EXPECT_FALSE(w.musicItem->isChecked());
  EXPECT_EQ(w.musicFile(), G("默认"));  // kept while the music is off
  EXPECT_EQ(log_, std::vector<std::string>{"stop"});
  EXPECT_FALSE(w.TestRunning());  // applying starts no test

  int selected = -1;
  // This callback just reads, so the window is cancelled; row 2 shows that the list is filled from
  // the main window's current text.
  WhenSettingsOpen([&](SettingsWindow& s) { selected = s.textChoiceList->currentIndex(); });
  w.generalSettingsItem->trigger();
  EXPECT_EQ(selected, 2);
}

// On a custom text the list shows no choice, so unticking the custom text without choosing one
// gives the English text.
TEST_F(SettingsCommandsTest, UntickingTheCustomTextWithoutAChoiceGivesEnglish) {
  MainWindow& w = *window_;
  dialogs_.files = {dir_.Write("mine.txt", std::string(100, 'm'))};
  dialogs_.answers = {Answer::Ok};
  w.ChooseCustomFile();
  // No test may be running when the settings item is triggered, or it would be refused.
  w.FinishTest();
  ASSERT_TRUE(w.customTextItem->isChecked());
  // Starts at 0 because -1 is the expected answer; a callback that never ran would then be
  // noticed.
  int shown = 0;
  WhenSettingsOpen([&](SettingsWindow& s) {
    shown = s.textChoiceList->currentIndex();
    // click() emits clicked() as a user's click does, which setChecked() would not.
    s.customTextCheck->click();
    s.ApplySettings();
  });
  w.generalSettingsItem->trigger();
  EXPECT_EQ(shown, -1);
  EXPECT_EQ(w.testKind(), G("英文"));
  EXPECT_TRUE(w.englishTextItem->isChecked());
  EXPECT_FALSE(w.chineseText1Item->isChecked());
  EXPECT_FALSE(w.customTextItem->isChecked());
}

TEST_F(SettingsCommandsTest, TheMusicItemSwitchesTheMusic) {
  MainWindow& w = *window_;
  EXPECT_EQ(log_, std::vector<std::string>{"play tune loop"});  // the default music from start-up
  EXPECT_TRUE(w.musicItem->isEnabled());
  EXPECT_TRUE(w.musicItem->isChecked());
  w.musicItem->trigger();
  EXPECT_FALSE(w.musicItem->isChecked());
  EXPECT_FALSE(w.musicOn());
  w.musicItem->trigger();
  EXPECT_TRUE(w.musicItem->isChecked());
  EXPECT_EQ(log_, (std::vector<std::string>{"play tune loop", "stop", "play tune loop"}));
}

TEST_F(SettingsCommandsTest, TheKeyClickDoesNotStopTheMusic) {
  MainWindow& w = *window_;
  w.StartTest();
  log_.clear();
  // The log was emptied after StartTest, so it holds what these two keys caused.
  QTest::keyClicks(w.inputBox, "ab");
  for (const std::string& entry : log_) EXPECT_EQ(entry, "play click") << "no stop among clicks";
  // The loop above passes on an empty log, so this proves that clicks were played at all.
  EXPECT_FALSE(log_.empty());
}

}  // namespace
