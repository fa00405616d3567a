// The user's settings as MainWindow applies and stores them.

#include "accounts/user_store.h"
#include "app/main_window.h"
#include "platform/gbk.h"
#include "platform/qt_text.h"
#include "records/record_file.h"
#include "records/record_line.h"
#include "settings/settings_text.h"

std::optional<std::string> MainWindow::StoredSettingsText() const {
  if (!store_ || accounts::IsDefaultUser(session_)) return std::string();
  return store_->ReadField(accounts::Field::Set);
}

void MainWindow::LoadUserSettings(const std::string& settingsText) {
  const UserSettings s = ParseSettingsText(settingsText);
  board_->SetColors({s.displayTextColor, s.correctTextColor, s.correctBackColor, s.errorBackColor,
                     s.typedTextColor});
  typedTextBox->canvas().SetTextColor(s.typedTextColor);
  minutesBox->setText(ToQString(s.minutes));
  testTextBox->canvas().SetPen(s.errorBackColor);
  // The caption is the item's own name until a file is chosen; a chosen path is kept as UTF-8.
  testText_.SetCustomCaption(s.customCaption == TestText::KindOf(TextItem::Custom)
                                 ? s.customCaption
                                 : gbk::ToUtf8(s.customCaption));
  skinName_ = s.skinName;
  if (!s.keyClick) soundEffectsItem->setChecked(false);
  music_.SetFile(s.musicFile);
  if (s.music) music_.Toggle();  // off at this point, so the music starts
  testKind_ = s.testKind;
  if (testKind_ == TestText::KindOf(TextItem::Chinese1)) {
    testText_.Tick(TextItem::Chinese1);
  } else if (testKind_ == TestText::KindOf(TextItem::Chinese2)) {
    testText_.Tick(TextItem::Chinese2);
  } else if (testKind_ == TestText::KindOf(TextItem::Custom)) {
    testText_.Tick(TextItem::Custom);
  } else {
    testText_.Tick(TextItem::English);
    engine_->ToggleInputMode();
  }
  SyncTextMenu();
}

void MainWindow::SaveUserSettings() {
  if (!store_ || session_.registrationDate == accounts::NoRegistration() || accountDeleted_) return;
  // The stored text could not be read: this session runs on defaults, which must not replace it.
  if (settingsUnread_) return;
  const BoardColors& c = board_->Colors();
  UserSettings s;
  s.displayTextColor = c.displayText;
  s.correctTextColor = c.correctText;
  s.correctBackColor = c.correctBack;
  s.typedTextColor = typedTextBox->canvas().TextColor();
  s.errorBackColor = c.errorBack;
  s.testKind = KindToStore();
  s.minutes = ToGbk(minutesBox->text());
  s.keyClick = soundEffectsItem->isChecked();
  s.musicFile = music_.File();
  const std::string& caption = testText_.CustomCaption();
  s.customCaption =
      caption == TestText::KindOf(TextItem::Custom) ? caption : gbk::FromUtf8(caption);
  s.skinName = skinName_;
  s.music = music_.On();
  store_->WriteField(accounts::Field::Set, FormatSettingsText(s));
}

void MainWindow::ChangeUser() {
  // Asked whether or not a test runs; the timer waits while the questions are open.
  const bool running = TestRunning();
  testTimer.SetInterval(0);
  const Answer leave =
      dialogs_.Message(" 你真的要退出测试吗？", message_style::kInformationOkCancel, "注意：");
  if (sessionEnding_) return;  // the end of the session settles the test
  if (leave == Answer::Cancel) {
    if (running) testTimer.SetInterval(kTestTimerMs);
    return;
  }
  if (running) {
    const Answer keep = dialogs_.Message(
        "是否把测试结果存到记录文件中??",
        message_style::kInformationOkCancel | message_style::kForegroundFlag, "注意:");
    if (sessionEnding_) return;
    if (keep == Answer::Ok) AppendResultRecord();
  }
  music_.Stop();
  hide();
  testText_.CloseTestFile();
  records::CloseRecordFile(recordFile_);
  close();  // stores the leaving user's settings into the leaving user's record
  emit loggedOut();
}
