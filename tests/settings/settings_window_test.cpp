// The settings window: its places, its filling and the rules of its controls.

#include <cmath>

#include "settings_window_fixture.h"

namespace {

// Pins the layout in pixels, so moving or resizing a listed control means changing this table too.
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
    // The round through the pages ends at the last one, so controls on earlier pages are measured
    // while hidden, after they have been laid out once.
    for (int page = 0; page < 4; ++page) {
      w.settingsTabs->setCurrentIndex(page);  // a page is laid out when it is shown
      QApplication::processEvents();
    }
    EXPECT_EQ(w.PlaceOnTabs(p.control), p.at);
    // The {} entries are QSize(-1, -1), which isEmpty() accepts, so for the check boxes only the
    // position is compared.
    if (!p.size.isEmpty()) {
      EXPECT_EQ(p.control->size(), p.size);
    }
  }
  EXPECT_EQ(w.previewButton->text().toStdString(), "播放");
  QStringList items;
  for (int i = 0; i < w.textChoiceList->count(); ++i) items << w.textChoiceList->itemText(i);
  // The order matters beyond the display: the index of an item is the number passed to
  // ChooseBuiltInText(), so "英文" is text 2.
  EXPECT_EQ(items.join("|").toStdString(), "第一次亲密接触|雨衣|英文");
}

// Relative luminance of an sRGB colour.
double Luminance(QColor c) {
  // Undoes the sRGB curve for one channel between 0 and 1. Close to black a straight line takes
  // the place of the power function.
  auto linear = [](double v) {
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  // The weights add up to 1, so white gives 1 and black gives 0. Green counts most and blue least.
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// The two captions over the banner read clearly on the shipped logo: the banner behind each has a
// contrast of at least 4.5 to 1 with the caption's colour at nine in ten of its pixels.
TEST_F(SettingsWindowTest, TheTopCaptionsReadClearlyOnTheLogo) {
  // The picture has to be loaded before Open(), which passes it to the window being built.
  ASSERT_TRUE(logo_.load(QStringLiteral(MOSUO_LOGO_PICTURE)));
  SettingsWindow& w = Open();
  const QLabel* banner = nullptr;
  // The banner is recognised by its place in the corner and by having a picture. Should several
  // labels match, the last one is used.
  for (const QLabel* label : w.findChildren<QLabel*>())
    if (label->pos() == QPoint(0, 0) && !label->pixmap().isNull()) banner = label;
  ASSERT_NE(banner, nullptr);
  const QImage ground = banner->pixmap().toImage();
  struct Case {
    const char* caption;
    QColor color;
  };
  for (const Case& c : {Case{"墨梭小子 2.1", QColor(0xff, 0xf6, 0xd0)},
                        Case{"个人设置：文章、颜色、声音", QColor(Qt::white)}}) {
    const QLabel* caption = nullptr;
    for (const QLabel* label : w.findChildren<QLabel*>())
      if (label->text() == QString::fromUtf8(c.caption)) caption = label;
    ASSERT_NE(caption, nullptr) << c.caption;
    // The banner starts at (0, 0), so the caption's rectangle serves directly as pixel coordinates
    // in the picture. The part that reaches beyond the picture is cut off.
    const QRect under = caption->geometry() & ground.rect();
    ASSERT_FALSE(under.isEmpty()) << c.caption;
    int clear = 0;
    // bottom() and right() of a QRect are the last row and column inside it, so both loops include
    // them.
    for (int y = under.top(); y <= under.bottom(); ++y)
      for (int x = under.left(); x <= under.right(); ++x) {
        const double text = Luminance(c.color), back = Luminance(ground.pixelColor(x, y));
        // Adds 1 for a pixel with enough contrast and 0 otherwise. Under white text the limit is
        // 1.05 / 4.5 - 0.05, so the banner's luminance may reach about 0.183.
        clear += (std::max(text, back) + 0.05) / (std::min(text, back) + 0.05) >= 4.5;
      }
    const int all = under.width() * under.height();
    // Nine in ten is tested in whole numbers: of 1000 pixels at least 900 must pass.
    EXPECT_GE(clear * 10, all * 9) << c.caption << ": " << clear << " of " << all;
  }
}

TEST_F(SettingsWindowTest, OpensAtTheGivenPage) {
  for (int tab : {3, 1, 0}) {
    EXPECT_EQ(Open(tab).settingsTabs->currentIndex(), tab);
  }
}

// The kind decides between the list and the custom text, while the path box is filled from the
// caption alone. The caption "自助餐" means that no file was chosen and leaves the box empty.
TEST_F(SettingsWindowTest, FillsTheTextPageFromTheTestKind) {
  struct Case {
    const char* kind;
    const char* caption;
    int selected;  // -1: nothing selected, the list disabled and the custom text checked
    const char* pathBox;
  };
  // The English case shows that a path chosen earlier stays in the box although the custom text is
  // off. An empty kind is treated like the custom text.
  const Case cases[] = {
      {"中文一", "自助餐", 0, ""},
      {"中文二", "自助餐", 1, ""},
      {"英文", "/home/a/mine.txt", 2, "/home/a/mine.txt"},
      {"自助餐", "/home/a/mine.txt", -1, "/home/a/mine.txt"},
      {"", "自助餐", -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The kind is kept as GBK and the caption as UTF-8, so only the kind is converted.
    host_.testKind = G(c.kind);
    host_.caption = c.caption;
    SettingsWindow& w = Open();
    const bool custom = c.selected < 0;
    EXPECT_EQ(w.textChoiceList->isEnabled(), !custom);
    EXPECT_EQ(w.textChoiceList->currentIndex(), c.selected);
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
  // The default check and the preview need the music on. The path box and its browse button also
  // need the default unchecked, so only the second case enables all four. Disabled controls still
  // show their values, as the last case does with its path.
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
  // The five test colours all differ, so a picker filled from the wrong field would be noticed.
  SettingsWindow& w = Open();
  EXPECT_EQ(w.displayTextColorPicker->Color(), kSome.displayText);
  EXPECT_EQ(w.correctTextColorPicker->Color(), kSome.correctText);
  EXPECT_EQ(w.correctBackColorPicker->Color(), kSome.correctBack);
  EXPECT_EQ(w.typedTextColorPicker->Color(), kSome.typedText);
  EXPECT_EQ(w.errorBackColorPicker->Color(), kSome.errorBack);
}

// The first window finds an empty folder and shows the message instead. The file is then written
// under an upper-case name and a new window is opened to read it.
TEST_F(SettingsWindowTest, ShowsTheReadmeWhateverTheCaseOfItsName) {
  EXPECT_EQ(Open().readmeBox->toPlainText().toStdString(), "找不到介绍文件:Readme.txt");
  // The file is GBK with Windows line ends; the box has to give back decoded text with a plain
  // "\n".
  Write("README.TXT", G("墨梭小子\r\n第二行"));
  SettingsWindow& w = Open();
  EXPECT_EQ(w.readmeBox->toPlainText().toStdString(), "墨梭小子\n第二行");
  EXPECT_TRUE(w.readmeBox->isReadOnly());
}

TEST_F(SettingsWindowTest, TheTextControlsFollowTheirRules) {
  SettingsWindow& w = Open();
  // Lets the window finish its layout, since the clicks below aim at the middle of each control.
  QApplication::processEvents();
  QTest::mouseClick(w.customTextCheck, Qt::LeftButton);
  EXPECT_TRUE(w.customTextCheck->isChecked());
  EXPECT_TRUE(w.customPathBox->isEnabled());
  EXPECT_TRUE(w.customBrowseButton->isEnabled());
  EXPECT_FALSE(w.textChoiceList->isEnabled());

  // Two answers for two clicks on the browse button: a chosen file, then a cancelled dialog.
  host_.customFiles = {"/t/chosen.txt", std::nullopt};
  QTest::mouseClick(w.customBrowseButton, Qt::LeftButton);
  EXPECT_EQ(w.customPathBox->text().toStdString(), "/t/chosen.txt");
  QTest::mouseClick(w.customBrowseButton, Qt::LeftButton);  // cancelled: the box keeps its text
  EXPECT_EQ(w.customPathBox->text().toStdString(), "/t/chosen.txt");
  // Two questions were asked but only one message came, so choosing a file is silent and
  // cancelling is what reports the failure.
  ASSERT_EQ(dialogs_.Messages().size(), 1u);
  EXPECT_EQ(dialogs_.Messages()[0], "打开文件失败!|0|");

  // Unchecking must reverse all three enabled states, or the user could not get back to the
  // built-in texts.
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
  // One digit per control: default check, preview, path box, browse button. "1100" is the state
  // for the default tune, which can be previewed but needs no path.
  auto states = [&] {
    std::string s;
    // The list type is spelled out because the controls have different classes and only share
    // QWidget as a base.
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
  // Turning the music on again must not simply enable everything: the result depends on the
  // default check, which is unchecked here and so gives "1111".
  QTest::mouseClick(w.musicCheck, Qt::LeftButton);  // music on: the default rule runs
  EXPECT_EQ(states(), "1111");
  QTest::mouseClick(w.defaultMusicCheck, Qt::LeftButton);
  EXPECT_EQ(states(), "1100");
  QTest::mouseClick(w.musicCheck, Qt::LeftButton);
  EXPECT_TRUE(w.defaultMusicCheck->isChecked());  // keeps its mark while disabled
  EXPECT_EQ(states(), "0000");
  // None of the clicks so far played or stopped anything; they only changed the controls.
  EXPECT_TRUE(log_.empty());

  dialogs_.files = {"/m/歌.Mp3", std::nullopt};
  // The music is off at this point and the browse button disabled, so a click would be ignored and
  // the handler is called directly.
  w.MusicBrowseClicked();
  EXPECT_EQ(w.musicPathBox->text().toStdString(), "/m/歌.Mp3");
  w.MusicBrowseClicked();
  EXPECT_EQ(w.musicPathBox->text().toStdString(), "/m/歌.Mp3");
  ASSERT_EQ(dialogs_.fileDialogs.size(), 2u);
  // The title comes first, followed by pairs of a filter's name and its pattern.
  EXPECT_EQ(dialogs_.fileDialogs[0],
            "选择声音文件|Mp3文件(*.MP3)|*.Mp3|Mid文件(*.Mid)|*.Mid|Wav文件(*.Wav)|*.Wav");
  EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{"打开文件失败!|0|"});
}

TEST_F(SettingsWindowTest, ColourPickersShowAndChooseTheirColour) {
  SettingsWindow& w = Open(1);
  QApplication::processEvents();
  chosen_ = MakeRgb(200, 100, 50);
  QTest::mouseClick(w.correctBackColorPicker, Qt::LeftButton);
  // The colour question must start from the picker's present colour, not from a fixed one.
  EXPECT_EQ(asked_, std::vector<Rgb>{kSome.correctBack});
  EXPECT_EQ(w.correctBackColorPicker->Color(), MakeRgb(200, 100, 50));
  const QImage face = w.correctBackColorPicker->grab().toImage();
  // The middle of the picker is sampled, which keeps clear of a border at its edge.
  EXPECT_EQ(face.pixelColor(face.width() / 2, face.height() / 2), QColor(200, 100, 50));
  chosen_.reset();  // cancelled: the colour stays
  QTest::mouseClick(w.correctBackColorPicker, Qt::LeftButton);
  EXPECT_EQ(w.correctBackColorPicker->Color(), MakeRgb(200, 100, 50));

  // The defaults go into the pickers only. The host would log "colours" if they were applied, and
  // the log stays empty.
  QTest::mouseClick(w.defaultColorsButton, Qt::LeftButton);
  // Red is in the lowest byte and blue in the third: 8388608 is 128 * 65536, which is blue 128,
  // and 189 is red 189.
  EXPECT_EQ(w.displayTextColorPicker->Color(), 16772829u);
  EXPECT_EQ(w.correctTextColorPicker->Color(), 8388608u);
  EXPECT_EQ(w.correctBackColorPicker->Color(), 14741756u);
  EXPECT_EQ(w.typedTextColorPicker->Color(), 16766975u);  // RGB(255,215,255), not the start-up one
  EXPECT_EQ(w.errorBackColorPicker->Color(), 189u);
  EXPECT_TRUE(log_.empty());  // nothing applied before "确认"
}

}  // namespace
