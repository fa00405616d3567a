// The typing run of MainWindow: start, the once-per-tick statistics, the end and the exit, and
// what the input method asks of the window while the user types.

#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QTimer>

#include "app/builtin_resources.h"
#include "app/main_window.h"
#include "app/statistics.h"
#include "ime/code_lookup_window.h"
#include "ime/ime_status_bar.h"
#include "learn/root_keyboard_window.h"
#include "platform/gbk.h"
#include "platform/qt_text.h"
#include "records/detail_recorder.h"
#include "settings/settings_window.h"

namespace {

// A short pause lets the summary be seen before the question covers it. Keys and clicks wait
// until it is over; the window system may still close the window meanwhile (and its deferred
// delete run), so afterwards the window is asked whether it is still there and shown.
bool PauseWhileShown(QWidget* window, int ms) {
  QPointer<QWidget> alive(window);
  QEventLoop pause;
  QTimer::singleShot(ms, &pause, &QEventLoop::quit);
  pause.exec(QEventLoop::ExcludeUserInputEvents);
  return alive && alive->isVisible();
}

}  // namespace

void MainWindow::WriteError(const std::string& gbkLine, bool eraseFirst) {
  Canvas& typed = typedTextBox->canvas();
  if (eraseFirst) typed.Erase();
  typed.WriteLine(gbkLine);
}

void MainWindow::LoadTextPage() {
  if (testText_.TextEnded()) {
    EndLessonAtTextEnd();
    return;
  }
  board_->LoadPage(testText_.ReadPage());
}

void MainWindow::SetRunningControls(bool running) {
  minutesBox->setEnabled(!running);
  inputBox->setEnabled(running);
  typingCaret->setVisible(running);
  nextCharMarker->setVisible(running);
}

void MainWindow::StartTest() {
  if (testText_.Ticked() == TextItem::Course && !PrepareLesson()) return;
  std::string kind = testText_.OpenTestText();
  if (!kind.empty()) testKind_ = kind;
  if (testText_.File() == 0) {
    WriteError(gbk::FromUtf8("错误：打开测试文件失败！"), true);
    dialogs_.Beep();
    return;
  }
  // A blank text would give a test whose every key finishes an empty line.
  if (testText_.NothingToType()) {
    WriteError(gbk::FromUtf8("错误：打开文件失败或此文件为空！"), true);
    return;
  }
  if (testKind_ != TestText::KindOf(TextItem::English) && engine_->Mode() == InputMode::Wubi) {
    if (engine_->Status().codeText.empty()) engine_->WriteHint();
    engine_->ShowStatusBar();
  }
  testTextBox->canvas().SetBold(false);
  testMinutes_ = static_cast<int>(gbk::ToNumber(ToGbk(minutesBox->text())));
  if (testMinutes_ < 1) {
    dialogs_.Beep();
    WriteError(gbk::FromUtf8("错误：测试时间错误!!"), false);
    return;
  }
  aboutTimer.SetInterval(0);
  // A restart drops the running test without a record.
  testTimer.SetInterval(0);
  board_->ResetCounts();
  recorder_->BeginTest();
  LoadTextPage();
  if (lookupWindow_) lookupWindow_->TestStarted();
  elapsedSeconds_ = 0;
  timeLabel->setText(QStringLiteral("0分00秒"));
  speedLabel->setText(QStringLiteral("0"));
  countLabel->setText(QStringLiteral("0"));
  accuracyLabel->setText(QStringLiteral("0"));
  SetRunningControls(true);
  // Opening the audio device takes tens of milliseconds: here, not on the first typed key.
  if (soundEffectsItem->isChecked()) sound_.Prepare();
  testStartTick_ = clock_.TickMs();
  testTimer.SetInterval(kTestTimerMs);
  testStartTime_ = clock_.Now();
  // The keyboard to the test, also where the window system gave it to a companion window.
  activateWindow();
  inputBox->setFocus();
  if (rootKeyboard_) rootKeyboard_->TypingMoved();  // the test runs only from here
}

void MainWindow::UpdateStatistics() {
  timeLabel->setText(ToQString(FormatElapsed(elapsedSeconds_)));
  speedLabel->setText(QString::number(Speed(board_->TypedCount(), elapsedSeconds_)));
  accuracyLabel->setText(QString::number(Accuracy(board_->CorrectCount(), board_->TypedCount())));
}

void MainWindow::TestTimerTick() {
  if (!TestRunning()) return;
  elapsedSeconds_ = ElapsedSeconds(clock_.TickMs(), testStartTick_);
  UpdateStatistics();
  if (elapsedSeconds_ < static_cast<std::int64_t>(testMinutes_) * 60) return;
  OfferAnotherTest();
}

void MainWindow::OfferAnotherTest() {
  stopButton->SetPressed(false);  // as if the stop button had been released
  FinishTest();
  if (!PauseWhileShown(this, kAgainPauseMs)) return;  // the window went during the pause
  if (dialogs_.Message("还要再来吗?", message_style::kQuestion, "^O^") == Answer::Ok) StartTest();
}

void MainWindow::FinishTest() {
  if (!TestRunning()) return;
  EndTestWithSummary();
}

void MainWindow::EndTestWithSummary() {
  minutesBox->setEnabled(true);
  testTimer.SetInterval(0);
  if (rootKeyboard_) rootKeyboard_->TypingMoved();  // no test: nothing lit
  inputBox->setEnabled(false);
  typingCaret->hide();
  nextCharMarker->hide();
  Canvas& typed = typedTextBox->canvas();
  typed.Erase();
  testTextBox->canvas().Erase();
  typed.SetTextBackground(kNoBackground);
  for (const std::string& line :
       SummaryLines(ToGbk(timeLabel->text()), ToGbk(countLabel->text()), ToGbk(speedLabel->text()),
                    ToGbk(accuracyLabel->text())))
    typed.WriteLine(line);
  DrawUserCaption();
  AppendResultRecord();
  testTextBox->canvas().SetBold(true);
  testTextBox->canvas().SetTextBackground(kNoBackground);
  engine_->HideStatusBar();
  board_->ResetPosition();
  aboutTimer.SetInterval(kIdleAnimationMs);
  sound_.Rest();  // no key clicks until the next test
}

void MainWindow::ExitRequest() {
  if (TestRunning() && !ConfirmExitDuringTest()) return;
  close();
}

bool MainWindow::ConfirmExitDuringTest() {
  // The clock keeps running during the questions: elapsed time comes from the start tick.
  testTimer.SetInterval(0);
  const Answer leave =
      dialogs_.Message(" 你真的要退出测试吗？", message_style::kInformationOkCancel, "注意：");
  if (sessionEnding_) return false;  // the end of the session settles the test
  if (leave == Answer::Cancel) {
    testTimer.SetInterval(kTestTimerMs);
    return false;
  }
  const Answer keep = dialogs_.Message("是否把测试结果存到记录文件中??",
                                       message_style::kInformationOkCancel, "注意:");
  if (sessionEnding_) return false;
  if (keep == Answer::Ok) AppendResultRecord();
  return true;
}

void MainWindow::SelectBuiltInText(TextItem item) {
  if (testText_.Ticked() == item) {
    SyncTextMenu();
    return;
  }
  testText_.Tick(item);
  testText_.CloseTestFile();
  SyncTextMenu();
  // The input method follows the kind of text.
  const InputMode wanted = item == TextItem::English ? InputMode::English : InputMode::Wubi;
  if (engine_->Mode() != wanted)
    engine_->ToggleInputMode();
  else if (wanted == InputMode::Wubi)
    engine_->ShowStatusBar();
  else
    engine_->HideStatusBar();
  StartTest();
}

void MainWindow::StartCustomTest() {
  if (testText_.Ticked() == TextItem::Custom) {
    SyncTextMenu();
    return;
  }
  const std::string& caption = testText_.CustomCaption();
  if (caption == TestText::KindOf(TextItem::Custom) || !files::Exists(caption)) {
    SyncTextMenu();
    if (dialogs_.Message("自助餐文件不存在,是否现在选择?", message_style::kQuestion, "注意") ==
        Answer::Ok)
      ChooseCustomFile();
    return;
  }
  bool opened = testText_.OpenCustomFile();
  testText_.Tick(TextItem::Custom);
  SyncTextMenu();
  if (!opened || testText_.OpenFileIsBlank()) {
    WriteError(gbk::FromUtf8("错误：打开文件失败或此文件为空！"), true);
    return;
  }
  testKind_ = TestText::KindOf(TextItem::Custom);
  StartTest();
}

void MainWindow::ChooseCustomFile() {
  auto path = dialogs_.OpenFile("选择文章：", "文本文件(*.txt)|*.txt");
  if (!path || RefuseUnstorableCustomPath(*path, dialogs_)) return;
  testText_.SetCustomCaption(*path);
  SyncTextMenu();
  if (dialogs_.Message("是否开始测试?", message_style::kQuestion, "") != Answer::Ok) return;
  // Untick the custom item so the command below opens the new file.
  if (testText_.Ticked() == TextItem::Custom) testText_.Tick(TextItem::None);
  StartCustomTest();
}

// The input method's requests (ImeHost).

void MainWindow::ReopenPreviousLine() {
  board_->ReopenPreviousLine();
  ApplyBoardLayout();
}

void MainWindow::PlayKeyClick() {
  if (const std::string* clip = builtin::Resource("keyClickSound");
      clip && keyClickSound_.empty()) {
    keyClickSound_ = *clip;
  }
  if (keyClickSound_.empty()) {
    QFile clip(QStringLiteral(":/sounds/keyclick.wav"));
    if (clip.open(QIODevice::ReadOnly)) keyClickSound_ = clip.readAll().toStdString();
  }
  sound_.PlayBytes(keyClickSound_, false);
}

void MainWindow::StatusChanged() {
  const ImeStatus& status = engine_->Status();
  imeStatusBar->Refresh();
  setWindowTitle(ToQString(status.windowTitle));
  imeSwitchItem->setText(ToQString(status.imeSwitchCaption));
}
