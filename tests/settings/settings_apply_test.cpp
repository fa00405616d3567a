// The settings window: preview, 确认 in its order with its failed checks, 取消, and its buttons.

#include <algorithm>

#include "settings_window_fixture.h"

namespace {

// A preview stops the current sound before it plays the choice in the controls. The second press
// only stops, so the log grows by a single "stop".
TEST_F(SettingsWindowTest, PreviewPlaysAndStopsTheChoice) {
  struct Case {
    bool useDefault;
    const char* path;
    const char* played;
  };
  const Case cases[] = {
      {true, "", "play tune loop"},
      {false, "/m/a.MP3", "play /m/a.MP3 -1"},
      {false, "/m/a.mp3", "play /m/a.mp3 -1"},
      {false, "/m/a.Mid", "play /m/a.Mid -1"},
      {false, "/m/不存在.Wav", "play /m/不存在.Wav -1"},  // not checked before playing
  };
  music_.SetOn(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The path cases start from another file, so the path that is played can only come from the
    // edited box and not from music_.
    music_.SetFile(c.useDefault ? G("默认") : "/other.mid");
    SettingsWindow& w = Open(2);
    if (!c.useDefault) w.musicPathBox->setText(QString::fromUtf8(c.path));
    w.PreviewMusic();
    EXPECT_EQ(log_, (std::vector<std::string>{"stop", c.played}));
    EXPECT_EQ(w.previewButton->text().toStdString(), "停止");
    w.PreviewMusic();
    EXPECT_EQ(log_, (std::vector<std::string>{"stop", c.played, "stop"}));
    EXPECT_EQ(w.previewButton->text().toStdString(), "播放");
    EXPECT_TRUE(music_.On());  // the switch is not touched
  }
}

TEST_F(SettingsWindowTest, ApplySettingsStopsAtAMissingTestFile) {
  // With this kind the window opens with the custom text already checked and the caption in the
  // path box, so no click is needed before applying.
  host_.testKind = G("自助餐");
  host_.caption = dir_ + "gone.txt";
  SettingsWindow& w = Open();
  // This edit is a probe: had the key sound been applied before the file check, the log would hold
  // "click off" and the host's flag would be false.
  w.keySoundCheck->setChecked(false);
  w.ApplySettings();
  EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{"选择的测试文件不存在!|0|"});
  EXPECT_TRUE(log_.empty());
  EXPECT_TRUE(host_.keySound);
  EXPECT_TRUE(w.isVisible());
  // A directory is no test file either.
  w.customPathBox->setText(QString::fromStdString(dir_));
  // The dialogs keep their earlier message, so a second refusal brings the count to two.
  w.ApplySettings();
  EXPECT_EQ(dialogs_.Messages().size(), 2u);
  EXPECT_TRUE(w.isVisible());
}

// The path is stored as GBK text: one that GBK cannot spell would come back with "?" in it.
TEST_F(SettingsWindowTest, ApplySettingsRefusesACustomPathThatGbkCannotSpell) {
  // The emoji and the Hangul name have no GBK spelling. The Chinese name with a space in it does,
  // which shows that neither Chinese characters nor spaces are refused as such.
  const struct {
    const char* name;
    bool refused;
  } cases[] = {{"笑脸\U0001F642.txt", true}, {"한글.txt", true}, {"中文 text.txt", false}};
  for (const auto& c : cases) {
    // The file is really written, so a refusal cannot come from the check for a missing file.
    const std::string path = Write(c.name);
    // The dialogs live as long as the test while the window is replaced for each case, so old
    // messages have to be dropped here.
    dialogs_.shown.clear();
    SettingsWindow& w = Open();
    w.customTextCheck->setChecked(true);
    // setChecked() emits no clicked signal, so the click handler is called directly.
    w.CustomTextClicked();
    w.customPathBox->setText(QString::fromStdString(path));
    w.keySoundCheck->setChecked(false);
    w.ApplySettings();
    if (c.refused) {
      EXPECT_EQ(dialogs_.Messages(),
                std::vector<std::string>{
                    "自助餐文件的路径含有无法保存的字符，请换一个位置的文件。|48|注意"})
          << c.name;
      EXPECT_TRUE(log_.empty()) << c.name;  // nothing changes
      EXPECT_TRUE(host_.keySound) << c.name;
      EXPECT_TRUE(w.isVisible()) << c.name;
    } else {
      EXPECT_TRUE(dialogs_.shown.empty()) << c.name;
      // An accepted path logs other changes too, so the entry is searched for instead of comparing
      // the whole log.
      EXPECT_NE(std::find(log_.begin(), log_.end(), "custom " + path), log_.end()) << c.name;
    }
  }
}

// Applying is not all or nothing. The key sound is set before the music file is checked, so "click
// off" remains, while the music, the colours and the text are not reached.
TEST_F(SettingsWindowTest, ApplySettingsStopsAtAMissingMusicFileWithTheClickApplied) {
  music_.SetOn(true);
  music_.SetFile(G("/m/old.mid"));
  SettingsWindow& w = Open();
  w.keySoundCheck->setChecked(false);
  w.musicPathBox->setText(QString::fromStdString(dir_ + "gone.mp3"));
  w.ApplySettings();
  EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{"背景音乐文件不存在!|0|"});
  EXPECT_EQ(log_, std::vector<std::string>{"click off"});
  EXPECT_EQ(music_.File(), G("/m/old.mid"));
  EXPECT_TRUE(w.isVisible());
  // 0 is also the value of QDialog::Rejected, so it is the visible window above that shows the
  // dialog is still open.
  EXPECT_EQ(w.result(), 0);
}

// Fixes the order of a successful apply: key sound, music, colours, text, and last the closing of
// the test file. The log has to match entry by entry, so swapping two steps in ApplySettings()
// fails here.
TEST_F(SettingsWindowTest, ApplySettingsInItsOrder) {
  const std::string song = Write("歌.MP3");
  const std::string text = Write("文章.txt");
  struct Case {
    const char* name;
    std::function<void(SettingsWindow&)> choose;
    std::vector<std::string> log;
    bool musicOn;
    std::string musicFile;  // GBK
  };
  const Case cases[] = {
      {"default music, English",
       [](SettingsWindow& w) {
         w.textChoiceList->setCurrentIndex(2);
         w.musicCheck->setChecked(true);
         w.defaultMusicCheck->setChecked(true);
       },
       {"click on", "stop", "play tune loop", "colours", "text 2", "close test file"},
       true,
       G("默认")},
      {"a music file, a custom text",
       [&](SettingsWindow& w) {
         w.keySoundCheck->setChecked(false);
         w.musicCheck->setChecked(true);
         w.defaultMusicCheck->setChecked(false);
         w.musicPathBox->setText(QString::fromStdString(song));
         w.customTextCheck->setChecked(true);
         // Setting the check mark from code runs no click handler, so the box is enabled by hand.
         w.customPathBox->setEnabled(true);
         w.customPathBox->setText(QString::fromStdString(text));
       },
       {"click off", "stop", "play " + song + " -1", "colours", "custom " + text,
        "close test file"},
       true,
       gbk::FromUtf8(song)},
      {"music off keeps the choice",
       [](SettingsWindow& w) {
         // The path box still holds the file set before opening. With the music off that file is
         // stored again but not played, so "stop" has no "play" after it.
         w.textChoiceList->setCurrentIndex(1);
         w.musicCheck->setChecked(false);
         w.defaultMusicCheck->setChecked(false);
       },
       {"click on", "stop", "colours", "text 1", "close test file"},
       false,
       G("/m/kept.Wav")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    music_.SetOn(true);
    music_.SetFile(G("/m/kept.Wav"));
    // The second case turns the key sound off in the host, so each case has to set it again.
    host_.keySound = true;
    SettingsWindow& w = Open();
    c.choose(w);
    w.typedTextColorPicker->SetColor(MakeRgb(9, 9, 9));
    // Setting up the music may report the switch as well; after this only the reports made by
    // ApplySettings() are left.
    switches_.clear();
    w.ApplySettings();
    EXPECT_EQ(log_, c.log);
    EXPECT_EQ(music_.On(), c.musicOn);
    // Exactly one report is expected, even where the switch was on before and stays on.
    EXPECT_EQ(switches_, std::vector<bool>{c.musicOn});  // the menu's check mark follows
    EXPECT_EQ(gbk::ToUtf8(music_.File()), gbk::ToUtf8(c.musicFile));
    EXPECT_EQ(host_.colors.typedText, MakeRgb(9, 9, 9));
    // Only the typed text colour was edited, so another colour must come through the pickers
    // unchanged.
    EXPECT_EQ(host_.colors.errorBack, kSome.errorBack);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // The host now holds the edited colour; the next window must start from the known set again.
    host_.colors = kSome;
  }
}

// Edits the sound page and the colour page and then cancels. The empty log also rules out a
// "stop", so music that is playing goes on.
TEST_F(SettingsWindowTest, CancelChangesNothingAndLeavesThePlaybackAlone) {
  SettingsWindow& w = Open();
  w.keySoundCheck->setChecked(false);
  w.musicCheck->setChecked(false);
  w.displayTextColorPicker->SetColor(0);
  QTest::mouseClick(w.settingsCancelButton, Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_TRUE(log_.empty());
  EXPECT_TRUE(host_.keySound);
  EXPECT_EQ(host_.colors, kSome);
}

TEST_F(SettingsWindowTest, ReleasingTheLeftButtonOverConfirmApplies) {
  SettingsWindow& w = Open();
  // The right button must leave the window open; otherwise the left click below would prove
  // nothing.
  QTest::mouseClick(w.settingsOkButton, Qt::RightButton);
  EXPECT_TRUE(w.isVisible());
  QTest::mouseClick(w.settingsOkButton, Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(SettingsWindowTest, TheButtonsLightUpUnderThePointer) {
  SettingsWindow& w = Open();
  // Sends the move straight to the widget, so the real pointer's position does not matter. No
  // button is held, as in plain hovering.
  auto move = [](QWidget* over) {
    QMouseEvent event(QEvent::MouseMove, QPointF(5, 5), over->mapToGlobal(QPointF(5, 5)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(over, &event);
  };
  // Gives one digit per button, confirm first: "10" means that only confirm is lit.
  auto lit = [&] {
    return std::string(w.settingsOkButton->IsHighlighted() ? "1" : "0") +
           (w.settingsCancelButton->IsHighlighted() ? "1" : "0");
  };
  const LabelButton::Look& normal = w.settingsOkButton->CurrentLook();
  EXPECT_EQ(normal.text, QColor(236, 236, 236));
  EXPECT_EQ(normal.background, QColor(0, 0, 128));
  move(w.settingsOkButton);
  EXPECT_EQ(lit(), "10");
  // The lit look is the normal one with its text and background colours exchanged.
  EXPECT_EQ(w.settingsOkButton->CurrentLook().text, QColor(0, 0, 128));
  EXPECT_EQ(w.settingsOkButton->CurrentLook().background, QColor(236, 236, 236));
  // Lighting one button has to put out the other, and a move over the window itself puts out both.
  move(w.settingsCancelButton);
  EXPECT_EQ(lit(), "01");
  move(&w);
  EXPECT_EQ(lit(), "00");
}

}  // namespace
