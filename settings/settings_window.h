#pragma once
// "设置": the modal window in which the user chooses the test text, the colours and the sounds,
// and which shows the readme. It works on the main window's state through SettingsHost.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <string>

#include "chrome/label_button.h"
#include "platform/dialogs.h"
#include "settings/color_picker.h"
#include "settings/music.h"
#include "settings/settings_host.h"

// A custom text path is kept in the settings as GBK text: a path GBK cannot spell would come back
// with "?" in it at the next login. Such a path is refused with a message; true when refused.
bool RefuseUnstorableCustomPath(const std::string& utf8Path, Dialogs& dialogs);

class SettingsWindow : public QDialog {
  Q_OBJECT
 public:
  struct Services {
    SettingsHost& host;
    Music& music;
    Dialogs& dialogs;
    std::string appDir;  // UTF-8, with a trailing separator
    QPixmap logo;
    QPixmap icon;
    ColorPicker::Chooser chooseColor;  // empty: the toolkit's colour dialog
  };

  // Builds the window and fills it (FillSettingsWindow), showing page startTab.
  SettingsWindow(Services services, int startTab, QWidget* parent = nullptr);

  void FillSettingsWindow();
  // "确认": checks, applies and closes; on a failed check the window stays open.
  void ApplySettings();
  // "默认" on the colour page.
  void ResetColors();
  // "播放" / "停止".
  void PreviewMusic();

  // Control rules, each run by a click on its control.
  void CustomTextClicked();
  void CustomBrowseClicked();
  void MusicClicked();
  void DefaultMusicClicked();
  void MusicBrowseClicked();

  // Where a control of a page lies, relative to the tab control (its designed place).
  QPoint PlaceOnTabs(const QWidget* control) const;

  QTabWidget* settingsTabs;
  QComboBox* textChoiceList;
  QCheckBox* customTextCheck;
  QLineEdit* customPathBox;
  QPushButton* customBrowseButton;
  QPushButton* defaultColorsButton;
  ColorPicker* displayTextColorPicker;
  ColorPicker* correctTextColorPicker;
  ColorPicker* correctBackColorPicker;
  ColorPicker* typedTextColorPicker;
  ColorPicker* errorBackColorPicker;
  QCheckBox* keySoundCheck;
  QCheckBox* musicCheck;
  QCheckBox* defaultMusicCheck;
  QPushButton* previewButton;
  QLineEdit* musicPathBox;
  QPushButton* musicBrowseButton;
  QPlainTextEdit* readmeBox;
  LabelButton* settingsOkButton;
  LabelButton* settingsCancelButton;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildFrame();
  void BuildTextPage(QWidget* page);
  void BuildColorPage(QWidget* page);
  void BuildSoundPage(QWidget* page);
  void BuildAboutPage(QWidget* page);
  QWidget* AddPage(const QString& title);
  // Puts the page's controls at their designed places once the tab control has laid out.
  void PlacePageControls();
  ColorPicker* AddColorPicker(QWidget* page, const char* name, const QString& caption,
                              QPoint place);
  void HoverButton(LabelButton* over, LabelButton* other);
  void ShowReadme();
  SettingsColors PickerColors() const;
  void SetPickerColors(const SettingsColors& colors);

  Services services_;
};
