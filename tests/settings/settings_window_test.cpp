#include "settings/settings_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <deque>
#include <map>

#include "platform/files.h"
#include "platform/gbk.h"
#include "recording_sound.h"

namespace {

std::string G(const char* utf8) {
  return gbk::FromUtf8(utf8);
}

const SettingsColors kSome{MakeRgb(1, 2, 3), MakeRgb(4, 5, 6), MakeRgb(7, 8, 9),
                           MakeRgb(10, 11, 12), MakeRgb(13, 14, 15)};

// The main window's side: its state, and a log of every change the window makes.
class FakeHost : public SettingsHost {
 public:
  explicit FakeHost(std::vector<std::string>& log) : log_(log) {}
  SettingsColors colors = kSome;
  std::string testKind = G("中文一");
  std::string caption = "自助餐";
  bool keySound = true;
  std::deque<std::optional<std::string>> customFiles;

  SettingsColors Colors() const override { return colors; }
  void SetColors(const SettingsColors& c) override {
    colors = c;
    log_.push_back("colours");
  }
  std::string TestKind() const override { return testKind; }
  std::string CustomTextCaption() const override { return caption; }
  void ChooseBuiltInText(int index) override { log_.push_back("text " + std::to_string(index)); }
  void ChooseCustomText(const std::string& path) override { log_.push_back("custom " + path); }
  std::optional<std::string> AskCustomTextFile() override {
    log_.push_back("ask text file");
    auto f = customFiles.empty() ? std::nullopt : customFiles.front();
    if (!customFiles.empty()) customFiles.pop_front();
    return f;
  }
  void CloseTestFile() override { log_.push_back("close test file"); }
  bool KeySoundOn() const override { return keySound; }
  void SetKeySound(bool on) override {
    keySound = on;
    log_.push_back(on ? "click on" : "click off");
  }

 private:
  std::vector<std::string>& log_;
};

class ScriptedDialogs : public Dialogs {
 public:
  std::vector<std::string> messages;  // text|style|title
  std::deque<std::optional<std::string>> files;
  std::vector<std::string> fileDialogs;  // title|filter
  Answer Message(const std::string& text, int style, const std::string& title) override {
    messages.push_back(text + "|" + std::to_string(style) + "|" + title);
    return Answer::Ok;
  }
  std::optional<std::string> OpenFile(const std::string& title,
                                      const std::string& filter) override {
    fileDialogs.push_back(title + "|" + filter);
    if (files.empty()) return std::nullopt;
    auto f = files.front();
    files.pop_front();
    return f;
  }
  void Beep() override {}
};

class SettingsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/mosuo-settings-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = std::string(pattern) + "/";
    tune_ = "MThd-the-tune";
  }
  void TearDown() override {
    window_.reset();
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  SettingsWindow& Open(int tab = 0) {
    log_.clear();
    window_ = std::make_unique<SettingsWindow>(
        SettingsWindow::Services{host_, music_, dialogs_, dir_, QPixmap(), QPixmap(),
                                 [this](Rgb current, QWidget*) -> std::optional<Rgb> {
                                   asked_.push_back(current);
                                   return chosen_;
                                 }},
        tab);
    window_->show();
    return *window_;
  }
  std::string Write(const char* name, const std::string& bytes = "x") {
    files::WriteWhole(dir_ + name, bytes);
    return dir_ + name;
  }

  std::string dir_;
  std::string tune_;
  std::vector<std::string> log_;
  FakeHost host_{log_};
  RecordingSound sound_{log_};
  std::vector<bool> switches_;
  Music music_{sound_, [this]() -> const std::string& { return tune_; },
               [this](bool on) { switches_.push_back(on); }};
  ScriptedDialogs dialogs_;
  std::vector<Rgb> asked_;
  std::optional<Rgb> chosen_;
  std::unique_ptr<SettingsWindow> window_;
};

TEST_F(SettingsWindowTest, EveryControlIsAtItsPlace) {
  music_.SetFile(G("默认"));
  SettingsWindow& w = Open();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("设置"));
  EXPECT_EQ(w.size(), QSize(313, 257));
  EXPECT_TRUE(w.isModal());
  EXPECT_EQ(w.settingsTabs->geometry(), QRect(8, 63, 231, 163));
  ASSERT_EQ(w.settingsTabs->count(), 4);
  const char* pages[] = {"测试文章", "颜色设置", "声音设置", "关于"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(w.settingsTabs->tabText(i).toStdString(), pages[i]);
  EXPECT_EQ(w.settingsOkButton->geometry(), QRect(255, 67, 47, 42));
  EXPECT_EQ(w.settingsCancelButton->geometry(), QRect(255, 117, 47, 42));
  EXPECT_EQ(w.settingsOkButton->text().toStdString(), "确认");
  EXPECT_EQ(w.settingsCancelButton->text().toStdString(), "取消");
  struct Place {
    QWidget* control;
    QPoint at;
    QSize size;  // empty: the control's own size
  };
  const Place places[] = {
      {w.textChoiceList, {73, 34}, {120, 20}},
      {w.customTextCheck, {6, 62}, {}},
      {w.customPathBox, {6, 84}, {191, 19}},
      {w.customBrowseButton, {197, 84}, {35, 19}},
      {w.defaultColorsButton, {164, 26}, {37, 20}},
      {w.displayTextColorPicker, {165, 52}, {36, 19}},
      {w.correctTextColorPicker, {165, 72}, {36, 19}},
      {w.correctBackColorPicker, {165, 92}, {36, 19}},
      {w.typedTextColorPicker, {166, 123}, {36, 19}},
      {w.errorBackColorPicker, {166, 143}, {36, 19}},
      {w.keySoundCheck, {12, 30}, {}},
      {w.musicCheck, {12, 51}, {}},
      {w.defaultMusicCheck, {117, 79}, {}},
      {w.previewButton, {175, 79}, {36, 19}},
      {w.musicPathBox, {3, 102}, {191, 19}},
      {w.musicBrowseButton, {196, 102}, {35, 19}},
      {w.readmeBox, {0, 44}, {230, 86}},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.control->objectName().toStdString());
    for (int page = 0; page < 4; ++page) {
      w.settingsTabs->setCurrentIndex(page);  // a page is laid out when it is shown
      QApplication::processEvents();
    }
    EXPECT_EQ(w.PlaceOnTabs(p.control), p.at);
    if (!p.size.isEmpty()) {
      EXPECT_EQ(p.control->size(), p.size);
    }
  }
  EXPECT_EQ(w.previewButton->text().toStdString(), "播放");
  QStringList items;
  for (int i = 0; i < w.textChoiceList->count(); ++i) items << w.textChoiceList->itemText(i);
  EXPECT_EQ(items.join("|").toStdString(), "第一次亲密接触|雨衣|英文");
}

TEST_F(SettingsWindowTest, OpensAtTheGivenPage) {
  for (int tab : {3, 1, 0}) {
    EXPECT_EQ(Open(tab).settingsTabs->currentIndex(), tab);
  }
}

TEST_F(SettingsWindowTest, FillsTheTextPageFromTheTestKind) {
  struct Case {
    const char* kind;
    const char* caption;
    int selected;  // -1: the list is disabled and the custom text checked
    const char* pathBox;
  };
  const Case cases[] = {
      {"中文一", "自助餐", 0, ""},
      {"中文二", "自助餐", 1, ""},
      {"英文", "/home/a/mine.txt", 2, "/home/a/mine.txt"},
      {"自助餐", "/home/a/mine.txt", -1, "/home/a/mine.txt"},
      {"", "自助餐", -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    host_.testKind = G(c.kind);
    host_.caption = c.caption;
    SettingsWindow& w = Open();
    const bool custom = c.selected < 0;
    EXPECT_EQ(w.textChoiceList->isEnabled(), !custom);
    if (!custom) {
      EXPECT_EQ(w.textChoiceList->currentIndex(), c.selected);
    }
    EXPECT_EQ(w.customTextCheck->isChecked(), custom);
    EXPECT_EQ(w.customPathBox->isEnabled(), custom);
    EXPECT_EQ(w.customBrowseButton->isEnabled(), custom);
    EXPECT_EQ(w.customPathBox->text().toStdString(), c.pathBox);
  }
}

TEST_F(SettingsWindowTest, FillsTheSoundPageAndThePickers) {
  struct Case {
    bool keySound, musicOn;
    const char* musicFile;
    bool defaultChecked, pathEnabled, browseEnabled, previewEnabled, defaultEnabled;
    const char* pathBox;
  };
  const Case cases[] = {
      {true, true, "默认", true, false, false, true, true, ""},
      {false, true, "/m/a.mid", false, true, true, true, true, "/m/a.mid"},
      {true, false, "默认", true, false, false, false, false, ""},
      {false, false, "/m/歌.mp3", false, false, false, false, false, "/m/歌.mp3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.musicFile);
    host_.keySound = c.keySound;
    music_.SetOn(c.musicOn);
    music_.SetFile(G(c.musicFile));
    SettingsWindow& w = Open();
    EXPECT_EQ(w.keySoundCheck->isChecked(), c.keySound);
    EXPECT_EQ(w.musicCheck->isChecked(), c.musicOn);
    EXPECT_EQ(w.defaultMusicCheck->isChecked(), c.defaultChecked);
    EXPECT_EQ(w.musicPathBox->isEnabled(), c.pathEnabled);
    EXPECT_EQ(w.musicBrowseButton->isEnabled(), c.browseEnabled);
    EXPECT_EQ(w.previewButton->isEnabled(), c.previewEnabled);
    EXPECT_EQ(w.defaultMusicCheck->isEnabled(), c.defaultEnabled);
    EXPECT_EQ(w.musicPathBox->text().toStdString(), c.pathBox);
    EXPECT_TRUE(log_.empty());  // filling plays and stops nothing
  }
  SettingsWindow& w = Open();
  EXPECT_EQ(w.displayTextColorPicker->Color(), kSome.displayText);
  EXPECT_EQ(w.correctTextColorPicker->Color(), kSome.correctText);
  EXPECT_EQ(w.correctBackColorPicker->Color(), kSome.correctBack);
  EXPECT_EQ(w.typedTextColorPicker->Color(), kSome.typedText);
  EXPECT_EQ(w.errorBackColorPicker->Color(), kSome.errorBack);
}

TEST_F(SettingsWindowTest, ShowsTheReadmeWhateverTheCaseOfItsName) {
  EXPECT_EQ(Open().readmeBox->toPlainText().toStdString(), "找不到介绍文件:Readme.txt");
  Write("README.TXT", G("墨梭小子\r\n第二行"));
  SettingsWindow& w = Open();
  EXPECT_EQ(w.readmeBox->toPlainText().toStdString(), "墨梭小子\n第二行");
  EXPECT_TRUE(w.readmeBox->isReadOnly());
}

TEST_F(SettingsWindowTest, TheTextControlsFollowTheirRules) {
  SettingsWindow& w = Open();
  QApplication::processEvents();
  QTest::mouseClick(w.customTextCheck, Qt::LeftButton);
  EXPECT_TRUE(w.customTextCheck->isChecked());
  EXPECT_TRUE(w.customPathBox->isEnabled());
  EXPECT_TRUE(w.customBrowseButton->isEnabled());
  EXPECT_FALSE(w.textChoiceList->isEnabled());

  host_.customFiles = {"/t/chosen.txt", std::nullopt};
  QTest::mouseClick(w.customBrowseButton, Qt::LeftButton);
  EXPECT_EQ(w.customPathBox->text().toStdString(), "/t/chosen.txt");
  QTest::mouseClick(w.customBrowseButton, Qt::LeftButton);  // cancelled: the box keeps its text
  EXPECT_EQ(w.customPathBox->text().toStdString(), "/t/chosen.txt");
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0], "打开文件失败!|0|");

  QTest::mouseClick(w.customTextCheck, Qt::LeftButton);
  EXPECT_FALSE(w.customTextCheck->isChecked());
  EXPECT_FALSE(w.customPathBox->isEnabled());
  EXPECT_FALSE(w.customBrowseButton->isEnabled());
  EXPECT_TRUE(w.textChoiceList->isEnabled());
}

TEST_F(SettingsWindowTest, TheMusicControlsFollowTheirRules) {
  music_.SetOn(true);
  music_.SetFile(G("默认"));
  SettingsWindow& w = Open(2);
  QApplication::processEvents();
  auto states = [&] {
    std::string s;
    for (QWidget* c : std::initializer_list<QWidget*>{w.defaultMusicCheck, w.previewButton,
                                                      w.musicPathBox, w.musicBrowseButton})
      s += c->isEnabled() ? '1' : '0';
    return s;
  };
  EXPECT_EQ(states(), "1100");
  QTest::mouseClick(w.defaultMusicCheck, Qt::LeftButton);  // unchecked
  EXPECT_FALSE(w.defaultMusicCheck->isChecked());
  EXPECT_EQ(states(), "1111");
  QTest::mouseClick(w.musicCheck, Qt::LeftButton);  // music off
  EXPECT_EQ(states(), "0000");
  QTest::mouseClick(w.defaultMusicCheck, Qt::LeftButton);  // disabled: nothing happens
  EXPECT_FALSE(w.defaultMusicCheck->isChecked());
  QTest::mouseClick(w.musicCheck, Qt::LeftButton);  // music on: the default rule runs
  EXPECT_EQ(states(), "1111");
  QTest::mouseClick(w.defaultMusicCheck, Qt::LeftButton);
  EXPECT_EQ(states(), "1100");
  QTest::mouseClick(w.musicCheck, Qt::LeftButton);
  EXPECT_TRUE(w.defaultMusicCheck->isChecked());  // keeps its mark while disabled
  EXPECT_EQ(states(), "0000");
  EXPECT_TRUE(log_.empty());

  dialogs_.files = {"/m/歌.Mp3", std::nullopt};
  w.MusicBrowseClicked();
  EXPECT_EQ(w.musicPathBox->text().toStdString(), "/m/歌.Mp3");
  w.MusicBrowseClicked();
  EXPECT_EQ(w.musicPathBox->text().toStdString(), "/m/歌.Mp3");
  ASSERT_EQ(dialogs_.fileDialogs.size(), 2u);
  EXPECT_EQ(dialogs_.fileDialogs[0],
            "选择声音文件|Mp3文件(*.MP3)|*.Mp3|Mid文件(*.Mid)|*.Mid|Wav文件(*.Wav)|*.Wav");
  EXPECT_EQ(dialogs_.messages, std::vector<std::string>{"打开文件失败!|0|"});
}

TEST_F(SettingsWindowTest, ColourPickersShowAndChooseTheirColour) {
  SettingsWindow& w = Open(1);
  QApplication::processEvents();
  chosen_ = MakeRgb(200, 100, 50);
  QTest::mouseClick(w.correctBackColorPicker, Qt::LeftButton);
  EXPECT_EQ(asked_, std::vector<Rgb>{kSome.correctBack});
  EXPECT_EQ(w.correctBackColorPicker->Color(), MakeRgb(200, 100, 50));
  const QImage face = w.correctBackColorPicker->grab().toImage();
  EXPECT_EQ(face.pixelColor(face.width() / 2, face.height() / 2), QColor(200, 100, 50));
  chosen_.reset();  // cancelled: the colour stays
  QTest::mouseClick(w.correctBackColorPicker, Qt::LeftButton);
  EXPECT_EQ(w.correctBackColorPicker->Color(), MakeRgb(200, 100, 50));

  QTest::mouseClick(w.defaultColorsButton, Qt::LeftButton);
  EXPECT_EQ(w.displayTextColorPicker->Color(), 16772829u);
  EXPECT_EQ(w.correctTextColorPicker->Color(), 8388608u);
  EXPECT_EQ(w.correctBackColorPicker->Color(), 14741756u);
  EXPECT_EQ(w.typedTextColorPicker->Color(), 16766975u);  // RGB(255,215,255), not the start-up one
  EXPECT_EQ(w.errorBackColorPicker->Color(), 189u);
  EXPECT_TRUE(log_.empty());  // nothing applied before "确认"
}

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
  host_.testKind = G("自助餐");
  host_.caption = dir_ + "gone.txt";
  SettingsWindow& w = Open();
  w.keySoundCheck->setChecked(false);
  w.ApplySettings();
  EXPECT_EQ(dialogs_.messages, std::vector<std::string>{"选择的测试文件不存在!|0|"});
  EXPECT_TRUE(log_.empty());
  EXPECT_TRUE(host_.keySound);
  EXPECT_TRUE(w.isVisible());
  // A directory is no test file either.
  w.customPathBox->setText(QString::fromStdString(dir_));
  w.ApplySettings();
  EXPECT_EQ(dialogs_.messages.size(), 2u);
  EXPECT_TRUE(w.isVisible());
}

TEST_F(SettingsWindowTest, ApplySettingsStopsAtAMissingMusicFileWithTheClickApplied) {
  music_.SetOn(true);
  music_.SetFile(G("/m/old.mid"));
  SettingsWindow& w = Open();
  w.keySoundCheck->setChecked(false);
  w.musicPathBox->setText(QString::fromStdString(dir_ + "gone.mp3"));
  w.ApplySettings();
  EXPECT_EQ(dialogs_.messages, std::vector<std::string>{"背景音乐文件不存在!|0|"});
  EXPECT_EQ(log_, std::vector<std::string>{"click off"});
  EXPECT_EQ(music_.File(), G("/m/old.mid"));
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.result(), 0);
}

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
         w.customPathBox->setEnabled(true);
         w.customPathBox->setText(QString::fromStdString(text));
       },
       {"click off", "stop", "play " + song + " -1", "colours", "custom " + text,
        "close test file"},
       true,
       gbk::FromUtf8(song)},
      {"music off keeps the choice",
       [](SettingsWindow& w) {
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
    host_.keySound = true;
    SettingsWindow& w = Open();
    c.choose(w);
    w.typedTextColorPicker->SetColor(MakeRgb(9, 9, 9));
    switches_.clear();
    w.ApplySettings();
    EXPECT_EQ(log_, c.log);
    EXPECT_EQ(music_.On(), c.musicOn);
    EXPECT_EQ(switches_, std::vector<bool>{c.musicOn});  // the menu's check mark follows
    EXPECT_EQ(gbk::ToUtf8(music_.File()), gbk::ToUtf8(c.musicFile));
    EXPECT_EQ(host_.colors.typedText, MakeRgb(9, 9, 9));
    EXPECT_EQ(host_.colors.errorBack, kSome.errorBack);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    host_.colors = kSome;
  }
}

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
  QTest::mouseClick(w.settingsOkButton, Qt::RightButton);
  EXPECT_TRUE(w.isVisible());
  QTest::mouseClick(w.settingsOkButton, Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(SettingsWindowTest, TheButtonsLightUpUnderThePointer) {
  SettingsWindow& w = Open();
  auto move = [](QWidget* over) {
    QMouseEvent event(QEvent::MouseMove, QPointF(5, 5), over->mapToGlobal(QPointF(5, 5)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(over, &event);
  };
  auto lit = [&] {
    return std::string(w.settingsOkButton->IsHighlighted() ? "1" : "0") +
           (w.settingsCancelButton->IsHighlighted() ? "1" : "0");
  };
  const LabelButton::Look& normal = w.settingsOkButton->CurrentLook();
  EXPECT_EQ(normal.text, QColor(236, 236, 236));
  EXPECT_EQ(normal.background, QColor(0, 0, 128));
  move(w.settingsOkButton);
  EXPECT_EQ(lit(), "10");
  EXPECT_EQ(w.settingsOkButton->CurrentLook().text, QColor(0, 0, 128));
  EXPECT_EQ(w.settingsOkButton->CurrentLook().background, QColor(236, 236, 236));
  move(w.settingsCancelButton);
  EXPECT_EQ(lit(), "01");
  move(&w);
  EXPECT_EQ(lit(), "00");
}

}  // namespace
