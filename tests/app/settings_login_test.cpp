// Settings across logins: the new user's question, each user's own settings, and the music that
// a login starts and a change of user stops.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/gbk.h"
#include "settings/settings_text.h"
#include "settings_modal.h"
#include "tests/support/application_fixture.h"

namespace {

// Follows settings through whole logins: a user logs in, changes them in the settings window, and
// ChangeUser closes the main window, which stores them for the next login. The tests compare the
// stored text, the new main window and the sound log that the fixture shares among them. Callbacks
// and dialog answers are queued before the call that needs them, because LogIn and the menu items
// can wait in a modal window. The main window is fetched again after each login, since a change of
// user closes the previous one.
class SettingsLoginTest : public ApplicationFixture {};

TEST_F(SettingsLoginTest, ANewUsersOkOpensTheSettingsAtTheAboutPage) {
  // Queued before LogIn, because the dialogs come up inside that call.
  dialogs_.answers = {Answer::Ok, Answer::Ok};
  int page = -1;
  WhenSettingsOpen([&](SettingsWindow& w) { page = w.settingsTabs->currentIndex(); });
  LogIn("amber", "pw");
  EXPECT_EQ(page, 3);
  ASSERT_NE(app_->mainWindow(), nullptr);
  EXPECT_EQ(SettingsOf("amber"), "");  // stored only when the main window closes
  ChangeUser();
  // The callback applied nothing, so these are the defaults. Colours are decimal numbers with red
  // in the lowest byte: 189 is MakeRgb(189, 0, 0), and 16768511 is 255 + 221 * 256 + 255 * 65536,
  // or MakeRgb(255, 221, 255).
  EXPECT_EQ(gbk::ToUtf8(SettingsOf("amber")),
            "16772829■8388608■14741756■16768511■189■中文一■5■1■默认■自助餐■普通■1");
}

TEST_F(SettingsLoginTest, TwoUsersKeepTheirOwnSettings) {
  const std::string song = dir_.Write("曲.Mid", "MThd");
  Register("amber");
  WhenSettingsOpen([&](SettingsWindow& w) {
    w.errorBackColorPicker->SetColor(MakeRgb(0, 128, 0));
    w.typedTextColorPicker->SetColor(MakeRgb(255, 255, 0));
    w.keySoundCheck->setChecked(false);
    w.defaultMusicCheck->setChecked(false);
    w.musicPathBox->setText(QString::fromStdString(song));
    w.textChoiceList->setCurrentIndex(1);
    w.ApplySettings();
  });
  app_->mainWindow()->colorSettingsItem->trigger();
  // A music file is logged by its path and -1, where the default music is logged as "tune loop".
  EXPECT_EQ(log_.back(), "play " + song + " -1");
  log_.clear();
  ChangeUser();
  // "更改用户" stops the music (the window's closing stops once more) and plays nothing.
  EXPECT_FALSE(log_.empty());
  for (const std::string& entry : log_) EXPECT_EQ(entry, "stop");

  log_.clear();
  Register("basil");
  MainWindow* basil = app_->mainWindow();
  // The second user gets the default music, colours and key click, so nothing of the first user's
  // choices is carried over.
  EXPECT_EQ(log_, std::vector<std::string>{"play tune loop"});
  EXPECT_EQ(basil->board().Colors().errorBack, MakeRgb(189, 0, 0));
  EXPECT_EQ(basil->typedTextBox->canvas().TextColor(), MakeRgb(255, 221, 255));
  EXPECT_TRUE(basil->soundEffectsItem->isChecked());
  ChangeUser();

  log_.clear();
  // Emptied so that the check for no question covers this login alone.
  dialogs_.shown.clear();
  LogIn("amber", "pw");
  MainWindow* amber = app_->mainWindow();
  ASSERT_NE(amber, nullptr);
  EXPECT_TRUE(dialogs_.shown.empty());  // no question: her settings are stored
  EXPECT_EQ(log_, std::vector<std::string>{"play " + song + " -1"});
  EXPECT_EQ(amber->board().Colors().errorBack, MakeRgb(0, 128, 0));
  EXPECT_EQ(amber->testTextBox->canvas().Pen(), MakeRgb(0, 128, 0));
  EXPECT_EQ(amber->typedTextBox->canvas().TextColor(), MakeRgb(255, 255, 0));
  EXPECT_FALSE(amber->soundEffectsItem->isChecked());
  EXPECT_TRUE(amber->chineseText2Item->isChecked());
  // musicFile() holds GBK bytes, so the UTF-8 path is converted before comparing.
  EXPECT_EQ(amber->musicFile(), gbk::FromUtf8(song));
  // Read from the store while the other user is logged in: her login left this record as it was.
  EXPECT_EQ(ParseSettingsText(SettingsOf("basil")).errorBackColor, MakeRgb(189, 0, 0));
}

TEST_F(SettingsLoginTest, AStoredTextDecidesTheMusicAtLogin) {
  struct Case {
    const char* stored;  // UTF-8, "■" as the separator
    // Empty when the login must play nothing.
    std::vector<std::string> played;
    bool musicItem, keyClick;
    const char* testKind;
  };
  // The eighth field switches the key click and the last one the music; an empty field means off.
  // So the second row plays its file without a key click, and the third has the click but plays
  // nothing although it names a file.
  const Case cases[] = {
      {"1■2■3■4■5■中文一■5■1■默认■自助餐■普通■1", {"play tune loop"}, true, true, "中文一"},
      {"1■2■3■4■5■中文二■5■■/m/歌.MP3■自助餐■普通■1", {"play /m/歌.MP3 -1"}, true, false, "中文二"},
      {"1■2■3■4■5■■5■1■/m/曲.Wav■自助餐■普通■", {}, false, true, ""},
  };
  Register("amber");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Comes before StoreSettings, because closing the main window stores the outgoing user's
    // settings and would overwrite the row's text.
    ChangeUser();
    StoreSettings("amber", G(c.stored));
    // Removes the "stop" entries of the change of user.
    log_.clear();
    LogIn("amber", "pw");
    MainWindow* w = app_->mainWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(log_, c.played);
    EXPECT_EQ(w->musicItem->isChecked(), c.musicItem);
    EXPECT_EQ(w->soundEffectsItem->isChecked(), c.keyClick);
    EXPECT_EQ(gbk::ToUtf8(w->testKind()), c.testKind);
  }
  // An empty text kind loads as the English text with the input method switched to English.
  EXPECT_TRUE(app_->mainWindow()->englishTextItem->isChecked());
  // These last checks rest on the order of the table: its final row is the one with the empty text
  // kind.
  EXPECT_EQ(app_->mainWindow()->ime().Mode(), InputMode::English);
}

TEST_F(SettingsLoginTest, LongPathsAreStoredWhole) {
  Register("amber");
  const std::string text = dir_.Write(std::string(120, 't') + ".txt", "x");
  const std::string song = dir_.Write(std::string(120, 's') + ".Mid", "MThd");
  WhenSettingsOpen([&](SettingsWindow& w) {
    w.customTextCheck->setChecked(true);
    // Enabled by hand, so the test does not depend on the tick doing it.
    w.customPathBox->setEnabled(true);
    w.customPathBox->setText(QString::fromStdString(text));
    w.defaultMusicCheck->setChecked(false);
    w.musicPathBox->setText(QString::fromStdString(song));
    w.ApplySettings();
  });
  app_->mainWindow()->generalSettingsItem->trigger();
  ChangeUser();
  // The two file names alone take 2 * 124 = 248 bytes, so a text of 210 or fewer would have lost
  // part of a path.
  EXPECT_GT(SettingsOf("amber").size(), 210u);
  LogIn("amber", "pw");
  MainWindow* w = app_->mainWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->customTextItem->text().toStdString(), text);
  EXPECT_TRUE(w->customTextItem->isChecked());
  EXPECT_EQ(w->musicFile(), song);
  // The kind is the fixed name of the custom text; the path itself is the menu item's caption.
  EXPECT_EQ(gbk::ToUtf8(w->testKind()), "自助餐");
}

}  // namespace
