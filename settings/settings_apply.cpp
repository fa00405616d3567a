// What the settings window does: filling it from the settings state, the rules of its controls,
// the preview, and applying the choices.

#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/qt_text.h"
#include "settings/settings_window.h"

namespace {

constexpr int kStyleOk = message_style::kOk;

// Pickers in page order: display text, correct text, correct background, typed text, error.
const SettingsColors kDefaultColors{MakeRgb(221, 238, 255), MakeRgb(0, 0, 128),
                                    MakeRgb(252, 240, 224), MakeRgb(255, 215, 255),
                                    MakeRgb(189, 0, 0)};

// An empty path, a missing file and a directory all give false.
bool IsFile(const std::string& path) {
  return !path.empty() && files::Exists(path) && !files::IsDirectory(path);
}

}  // namespace

// True means the path was refused and the user has been told; false lets the caller go on.
bool RefuseUnstorableCustomPath(const std::string& utf8Path, Dialogs& dialogs) {
  if (gbk::EncodesInGbk(utf8Path)) return false;
  dialogs.Message("自助餐文件的路径含有无法保存的字符，请换一个位置的文件。",
                  message_style::kWarning, "注意");
  return true;
}

void SettingsWindow::ShowReadme() {
  std::optional<std::string> text;
  // The name is matched in any letter case, and a directory of that name counts as missing.
  if (auto path = files::FindCaseInsensitive(services_.appDir, "readme.txt"))
    if (!files::IsDirectory(*path)) text = files::ReadWhole(*path);
  readmeBox->setPlainText(text ? ToQString(*text) : QStringLiteral("找不到介绍文件:Readme.txt"));
}

SettingsColors SettingsWindow::PickerColors() const {
  // The values are matched by position, so this order must stay that of the members of
  // SettingsColors.
  return {displayTextColorPicker->Color(), correctTextColorPicker->Color(),
          correctBackColorPicker->Color(), typedTextColorPicker->Color(),
          errorBackColorPicker->Color()};
}

void SettingsWindow::SetPickerColors(const SettingsColors& c) {
  displayTextColorPicker->SetColor(c.displayText);
  correctTextColorPicker->SetColor(c.correctText);
  correctBackColorPicker->SetColor(c.correctBack);
  typedTextColorPicker->SetColor(c.typedText);
  errorBackColorPicker->SetColor(c.errorBack);
}

// Expects a window whose controls are still in their starting state: the custom, music and default
// music checks are ticked here where needed but never unticked.
void SettingsWindow::FillSettingsWindow() {
  SettingsHost& host = services_.host;
  ShowReadme();
  SetPickerColors(host.Colors());

  const std::string kind = host.TestKind();
  // The kind is GBK, so the literals are converted before comparing. The indices 0 to 2 are the
  // ones ChooseBuiltInText takes back; a kind that matches none of the three is treated as custom
  // text.
  if (kind == gbk::FromUtf8("中文一")) {
    textChoiceList->setCurrentIndex(0);
  } else if (kind == gbk::FromUtf8("中文二")) {
    textChoiceList->setCurrentIndex(1);
  } else if (kind == gbk::FromUtf8("英文")) {
    textChoiceList->setCurrentIndex(2);
  } else {
    textChoiceList->setCurrentIndex(-1);  // filling the list selected its first item
    textChoiceList->setEnabled(false);
    customTextCheck->setChecked(true);
    customPathBox->setEnabled(true);
    customBrowseButton->setEnabled(true);
  }
  const std::string caption = host.CustomTextCaption();
  // The caption is UTF-8, unlike the kind, so it is compared directly. The plain caption is no
  // path and leaves the box alone.
  if (caption != "自助餐") customPathBox->setText(QString::fromStdString(caption));

  keySoundCheck->setChecked(host.KeySoundOn());
  if (services_.music.On()) {
    musicCheck->setChecked(true);
  } else {
    for (QWidget* w : std::initializer_list<QWidget*>{musicBrowseButton, previewButton,
                                                      defaultMusicCheck, musicPathBox})
      w->setEnabled(false);
  }
  // Runs after the music switch and only disables, so it cannot undo the greying for music off.
  // With music on and the default tune, just the path box and its browse button are greyed.
  if (Music::IsDefault(services_.music.File())) {
    musicPathBox->setEnabled(false);
    musicBrowseButton->setEnabled(false);
    defaultMusicCheck->setChecked(true);
  } else {
    musicPathBox->setText(ToQString(services_.music.File()));
  }
}

// Keeps either the path box or the built-in list enabled, never both. ApplySettings relies on this
// when it takes an enabled path box as a sign that the file must exist.
void SettingsWindow::CustomTextClicked() {
  const bool custom = customTextCheck->isChecked();
  customPathBox->setEnabled(custom);
  customBrowseButton->setEnabled(custom);
  textChoiceList->setEnabled(!custom);
}

void SettingsWindow::CustomBrowseClicked() {
  if (auto path = services_.host.AskCustomTextFile())
    customPathBox->setText(QString::fromStdString(*path));
  else
    services_.dialogs.Message("打开文件失败!", kStyleOk, "");
}

void SettingsWindow::MusicClicked() {
  if (musicCheck->isChecked()) {
    defaultMusicCheck->setEnabled(true);
    // Leaves the path box and browse button to the default check, so switching music on does not
    // enable them while the default tune is chosen.
    DefaultMusicClicked();
    previewButton->setEnabled(true);
  } else {
    for (QWidget* w : std::initializer_list<QWidget*>{musicBrowseButton, previewButton,
                                                      defaultMusicCheck, musicPathBox})
      w->setEnabled(false);
  }
}

void SettingsWindow::DefaultMusicClicked() {
  const bool useDefault = defaultMusicCheck->isChecked();
  musicPathBox->setEnabled(!useDefault);
  musicBrowseButton->setEnabled(!useDefault);
}

void SettingsWindow::MusicBrowseClicked() {
  auto path = services_.dialogs.OpenFile(
      "选择声音文件", "Mp3文件(*.MP3)|*.Mp3|Mid文件(*.Mid)|*.Mid|Wav文件(*.Wav)|*.Wav");
  if (path)
    musicPathBox->setText(QString::fromStdString(*path));
  else
    services_.dialogs.Message("打开文件失败!", kStyleOk, "");
}

void SettingsWindow::ResetColors() {
  // Changes the pickers only; the main window gets the colours when ApplySettings runs.
  SetPickerColors(kDefaultColors);
}

void SettingsWindow::PreviewMusic() {
  Music& music = services_.music;
  music.Stop();  // the background music too
  // The button's caption is the only record of the preview's state: "播放" means this click starts
  // it, anything else that it has just been stopped. The music switch is not touched.
  if (previewButton->text() == QStringLiteral("播放")) {
    // Not checked before playing: a missing file is simply silent.
    music.Play(defaultMusicCheck->isChecked() ? gbk::FromUtf8("默认")
                                              : ToGbk(musicPathBox->text()));
    previewButton->setText(QStringLiteral("停止"));
  } else {
    previewButton->setText(QStringLiteral("播放"));
  }
}

// Checks the custom text before changing anything, so a refusal there leaves the settings as they
// were. Each early return skips accept and keeps the window open for a correction.
void SettingsWindow::ApplySettings() {
  SettingsHost& host = services_.host;
  Music& music = services_.music;
  if (customPathBox->isEnabled() && !IsFile(customPathBox->text().toStdString())) {
    services_.dialogs.Message("选择的测试文件不存在!", kStyleOk, "");
    return;
  }
  // Comes after the existence check, so a missing file gets that message first. The check box is
  // tested first because the refusal shows a message of its own, which must not appear for a
  // built-in text.
  if (customTextCheck->isChecked() &&
      RefuseUnstorableCustomPath(customPathBox->text().toStdString(), services_.dialogs))
    return;
  host.SetKeySound(keySoundCheck->isChecked());
  // The default choice is stored even when music is off. With both checks clear, the path is
  // neither checked nor stored and the previous choice stays.
  if (defaultMusicCheck->isChecked()) {
    music.SetFile(gbk::FromUtf8("默认"));
  } else if (musicCheck->isChecked()) {
    // The choice is kept as GBK text: a path that GBK cannot spell is no file the program can
    // keep, so it counts as missing.
    const std::string choice = ToGbk(musicPathBox->text());
    // Converted back to UTF-8 for the file check, so what is tested is the path as it will be
    // stored, not as it was typed.
    if (!IsFile(gbk::ToUtf8(choice))) {
      services_.dialogs.Message("背景音乐文件不存在!", kStyleOk, "");
      return;
    }
    music.SetFile(choice);
  }
  // Ends a running preview or the old tune; Play does not stop anything by itself.
  music.Stop();
  if (musicCheck->isChecked()) {
    // SetOn only sets the switch, so playing needs its own call. Toggle would not do here, as it
    // would turn music off when it was already on.
    music.SetOn(true);
    music.Play(music.File());
  } else {
    music.SetOn(false);
  }
  host.SetColors(PickerColors());
  if (customTextCheck->isChecked())
    host.ChooseCustomText(customPathBox->text().toStdString());
  else
    host.ChooseBuiltInText(textChoiceList->currentIndex());
  // Comes after the new text is chosen, so the old one cannot stay open for the next test.
  host.CloseTestFile();
  accept();
}
