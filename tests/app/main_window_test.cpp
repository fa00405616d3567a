/*
 * Drives the main window through start-up, typing tests, their end and the exit, with a scripted
 * clock, scripted dialogs and a silent sound in place of the real ones. The fixture first writes a
 * code table and two texts into a temporary folder; a test then calls Open and works on the window
 * it returns. Elapsed time comes from clock_, so a test advances it and then calls TestTimerTick
 * to bring the display up to date or end the run. Answers to questions must be queued in dialogs_
 * before the call that asks them. Results are read back from the labels, the board, the canvases,
 * the list of dialogs shown and the bytes of the user's record file.
 */
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "menu_watcher.h"
#include "platform/gbk.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/gbk_text.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/silent_sound.h"
#include "tests/support/temp_dir.h"

namespace {

// Gives UTF-8, so the result compares directly with the plain literals here; texts held by the
// program are GBK and are compared with G(...) instead.
std::string U(const QString& s) {
  return s.toStdString();
}

// The files must be in the folder before Open, because start-up reads the code table. That is why
// Open is a separate step: a test can remove or change a file between SetUp and the start of the
// window.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteTinyCodeTable(dir_);
    std::string english;
    // One run of 2080 letters without a line break; the window itself has to cut it into lines.
    for (int i = 0; i < 40; ++i) english += std::string(52, 'a');
    dir_.Write("english.ktq", english);
    dir_.Write("dj.ktq", RepeatedLines(G("中文测试"), 40));
  }
  // A second call replaces the window of the first, so a reference kept from an earlier call must
  // not be used afterwards.
  MainWindow& Open(const std::string& user = G("默认用户")) {
    window_ = OpenMainWindow({dir_.Slashed(), user, G("无注册")},
                             {clock_, dialogs_, sound_, LowestChoice});
    return *window_;
  }
  // Feeds GBK text one character at a time, as the input method would deliver it. A single byte
  // goes in as it is; a two-byte character is joined with its lead byte high, so the bytes B9 A4
  // become 0xB9A4. Text that ends in the middle of a character is not allowed for.
  void Type(const std::string& gbkText) {
    for (std::size_t i = 0; i < gbkText.size();) {
      auto lead = static_cast<unsigned char>(gbkText[i]);
      if (gbk::IsSingle(lead)) {
        window_->inputBox->TypeChar(lead);
        ++i;
      } else {
        window_->inputBox->TypeChar(lead << 8 | static_cast<unsigned char>(gbkText[i + 1]));
        i += 2;
      }
    }
  }
  // Needs an open window, since the user's name comes from its session; the name is GBK there and
  // UTF-8 in the file name. Use the overload with a name once the window may be gone.
  std::string RecordBytes() { return RecordBytes(gbk::ToUtf8(window_->session().currentUser)); }
  std::string RecordBytes(const std::string& userUtf8) {
    // An absent file gives "<missing>", so an expected "" proves that the record file exists and
    // is empty.
    return files::ReadWhole(dir_.Slashed() + "jl/" + userUtf8 + ".jl").value_or("<missing>");
  }

  TempDir dir_;
  FixedClock clock_;
  ScriptedDialogs dialogs_;
  SilentSound sound_;
  // Declared last and so destroyed first, while the clock, dialogs and sound handed to the window
  // still exist.
  std::unique_ptr<MainWindow> window_;
};

TEST_F(MainWindowTest, StartsIdleForTheDefaultUser) {
  MainWindow& w = Open();
  EXPECT_EQ(U(w.windowTitle()), "墨梭小子 2.1 <五笔>");
  EXPECT_EQ(w.size(), QSize(470, 408));  // the plain skin
  EXPECT_EQ(U(w.minutesBox->text()), "5");
  EXPECT_EQ(w.testKind(), G("中文一"));
  EXPECT_TRUE(w.chineseText1Item->isChecked());
  EXPECT_FALSE(w.modifyUserItem->isEnabled());
  EXPECT_TRUE(w.soundEffectsItem->isChecked());
  EXPECT_TRUE(w.musicOn());
  EXPECT_TRUE(w.musicItem->isChecked());
  EXPECT_FALSE(w.TestRunning());
  EXPECT_FALSE(w.inputBox->isEnabled());
  EXPECT_TRUE(w.minutesBox->isEnabled());
  EXPECT_FALSE(w.typingCaret->isVisible());
  EXPECT_EQ(w.testTextBox->geometry(), QRect(23, 90, 424, 132));
  EXPECT_EQ(w.typedTextBox->geometry(), QRect(23, 227, 424, 121));
  // The length is given as 5 to take exactly these bytes, and the literal is split because "\x01a"
  // would be read as one hex escape. The last two bytes are 工 in GBK, the tiny table's single
  // character.
  EXPECT_EQ(w.ime().Table().Part(1), std::string("\x01"
                                                 "a\x01\xB9\xA4",
                                                 5));
  EXPECT_TRUE(dialogs_.shown.empty());
  EXPECT_NE(w.recordFile(), 0);
  // Start-up has already created the record file, still without a line.
  EXPECT_EQ(RecordBytes(), "");
  // The caption "墨梭小子：默认用户" ends at x = 416.
  const Canvas& typed = w.typedTextBox->canvas();
  int lastLit = 0;
  // Columns run from left to right, so lastLit ends as the rightmost column with a pixel that is
  // not black within the 16 rows of the caption. The lower bound of 400 keeps an empty or
  // shortened caption from passing.
  for (int x = 0; x < typed.Width(); ++x)
    for (int y = 102; y < 118; ++y)
      if (typed.PixelAt(x, y) != MakeRgb(0, 0, 0)) lastLit = x;
  EXPECT_LE(lastLit, 416);
  EXPECT_GT(lastLit, 400);
}

TEST_F(MainWindowTest, TheDurationRowSitsInItsPlaces) {
  MainWindow& w = Open();
  struct Case {
    const char* caption;
    QPoint place;
  };
  for (const Case& c : {Case{"测试时间", {236, 57}}, Case{"分钟", {339, 57}}}) {
    QLabel* found = nullptr;
    for (QLabel* label : w.findChildren<QLabel*>())
      if (label->text() == QString::fromUtf8(c.caption)) found = label;
    ASSERT_NE(found, nullptr) << c.caption;
    EXPECT_EQ(found->pos(), c.place) << c.caption;
  }
  EXPECT_EQ(w.minutesBox->geometry(), QRect(293, 57, 28, 22));
  QWidget* picture = w.findChild<QWidget*>("minutesPicture");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->geometry(), QRect(284, 57, 46, 22));
  EXPECT_TRUE(picture->geometry().contains(w.minutesBox->geometry()));
  // Behind the box: earlier among the window's children, and not what a click there reaches.
  const QObjectList& children = w.children();
  // Qt stacks later siblings above earlier ones, so this order puts the box on top. At x = 300 the
  // two overlap and the box gets the click; x = 286 is left of the box, which begins at 293, and
  // reaches the picture.
  EXPECT_LT(children.indexOf(picture), children.indexOf(w.minutesBox));
  EXPECT_EQ(w.childAt(300, 65), w.minutesBox);
  EXPECT_EQ(w.childAt(286, 65), picture);
}

// The right button released over the window itself, the test text or the duration box opens the
// command menu once; over the typed text, the labels and the buttons it opens nothing.
TEST_F(MainWindowTest, RightClicksOpenTheCommandMenuOnlyWhereTheyShould) {
  // The first point, y = 400, lies below the typed text, which ends at 348, and inside the
  // window's height of 408, so no child takes the click.
  MainWindow& w = Open();
  auto labelCaptioned = [&w](const char* caption) -> QWidget* {
    for (QLabel* label : w.findChildren<QLabel*>())
      if (label->text() == QString::fromUtf8(caption)) return label;
    return nullptr;
  };
  struct Case {
    const char* what;
    QWidget* target;
    QPoint at;
    int menus;
  } cases[] = {
      {"bare window", &w, {10, 400}, 1},
      {"test text", w.testTextBox, {100, 40}, 1},
      {"duration box", w.minutesBox, {10, 10}, 1},
      {"typed text", w.typedTextBox, {100, 40}, 0},
      {"time label", w.timeLabel, {5, 5}, 0},
      {"caption label", labelCaptioned("测试时间"), {5, 5}, 0},
      {"operate button", w.operateButton, {10, 10}, 0},
      {"start button", w.startButton, {10, 10}, 0},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.target, nullptr) << c.what;
    // A new watcher for each case, so that menus opened by an earlier one are not counted again.
    MenuWatcher menus;
    QTest::mouseClick(c.target, Qt::RightButton, Qt::NoModifier, c.at);
    EXPECT_EQ(static_cast<int>(menus.opened.size()), c.menus) << c.what;
    for (QMenu* menu : menus.opened) EXPECT_EQ(menu, w.fileMenu) << c.what;
    // The right button must not work the start button either.
    EXPECT_FALSE(w.TestRunning()) << c.what;
  }
}

// A menu request from the keyboard (the menu key, Shift+F10) opens the command menu at the focus,
// never the edit box's own menu; the pointer's request, which comes with the press, opens nothing.
TEST_F(MainWindowTest, TheKeyboardOpensTheCommandMenuAtTheFocus) {
  MainWindow& w = Open();
  // Idle comes first, because the focus widget changes with the state: the duration box is
  // disabled during a test and the input box is disabled outside one.
  for (const bool running : {false, true}) {
    if (running) w.StartTest();
    QWidget* focus = running ? static_cast<QWidget*>(w.inputBox) : w.minutesBox;
    const QPoint middle = focus->rect().center();
    {
      MenuWatcher menus;
      QContextMenuEvent key(QContextMenuEvent::Keyboard, middle, focus->mapToGlobal(middle));
      QApplication::sendEvent(focus, &key);
      ASSERT_EQ(menus.opened.size(), 1u) << running;
      EXPECT_EQ(menus.opened[0], w.fileMenu);
    }
    {
      MenuWatcher menus;
      QContextMenuEvent pointer(QContextMenuEvent::Mouse, middle, focus->mapToGlobal(middle));
      QApplication::sendEvent(focus, &pointer);
      EXPECT_TRUE(menus.opened.empty()) << running;
    }
    {
      MenuWatcher menus;
      // A shortcut of the window works while it is the active one; without a window manager the
      // menu closed last would otherwise stay the active window.
      QApplication::setActiveWindow(&w);
      focus->setFocus();
      QTest::keyClick(focus, Qt::Key_F10, Qt::ShiftModifier);
      ASSERT_EQ(menus.opened.size(), 1u) << running;
      EXPECT_EQ(menus.opened[0], w.fileMenu);
    }
  }
  // None of the key presses above may have reached the test as typed text.
  EXPECT_EQ(w.inputBox->Text(), "");
}

TEST_F(MainWindowTest, AMissingCodeTableIsReportedAndStartUpGoesOn) {
  // Must come before Open, which reads the table.
  files::Delete(dir_.Slashed() + "ktq.wb");
  MainWindow& w = Open();
  // Once for the input method, once more when the default user's code lookup window reads it.
  ASSERT_EQ(dialogs_.shown.size(), 2u);
  for (const ScriptedDialogs::Shown& shown : dialogs_.shown) {
    EXPECT_EQ(shown.text, "没找到五笔编码文件。");
    EXPECT_EQ(shown.title, "注意");
    EXPECT_EQ(shown.style, 0);
  }
  EXPECT_NE(w.recordFile(), 0);
}

TEST_F(MainWindowTest, StartShowsTheFirstPageAndRuns) {
  MainWindow& w = Open();
  w.StartTest();
  EXPECT_TRUE(w.TestRunning());
  EXPECT_EQ(w.testTimer.Interval(), 900);
  EXPECT_TRUE(w.inputBox->isEnabled());
  EXPECT_FALSE(w.minutesBox->isEnabled());
  EXPECT_EQ(w.board().CurrentLine(), G("中文测试"));
  // The limit is in bytes: four characters of two bytes each. The count label below counts
  // characters, so two typed characters show as 2, not 4.
  EXPECT_EQ(w.inputBox->MaxLength(), 8u);
  EXPECT_EQ(w.testStartTime(), clock_.Now());
  Type(G("中文"));
  EXPECT_EQ(U(w.countLabel->text()), "2");
}

// The clock display runs one second ahead of the whole seconds elapsed: 58999 ms shows 58 + 1 = 59
// seconds, and 59000 ms shows 60 and ends the test. A change in that rounding would move the end
// of every test by a second.
TEST_F(MainWindowTest, AOneMinuteTestEndsOnTheTickThatShowsSixtySeconds) {
  MainWindow& w = Open();
  w.minutesBox->setText("1");
  w.StartTest();
  clock_.Advance(58999);
  w.TestTimerTick();
  EXPECT_TRUE(w.TestRunning());
  EXPECT_EQ(U(w.timeLabel->text()), "0分59秒");
  // Set before the tick, because the question is asked inside TestTimerTick.
  dialogs_.answers = {Answer::Cancel};
  clock_.Advance(1);
  w.TestTimerTick();
  EXPECT_FALSE(w.TestRunning());
  EXPECT_EQ(U(w.timeLabel->text()), "1分00秒");
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].text, "还要再来吗?");
  EXPECT_EQ(dialogs_.shown[0].title, "^O^");
  EXPECT_EQ(dialogs_.shown[0].style, 33);
  // One record line takes 65 bytes with its line end, so this size means exactly one result was
  // written.
  EXPECT_EQ(RecordBytes().size(), 65u);
  EXPECT_FALSE(w.inputBox->isEnabled());
  EXPECT_TRUE(w.minutesBox->isEnabled());
}

TEST_F(MainWindowTest, OkToTheQuestionStartsAgain) {
  MainWindow& w = Open();
  w.minutesBox->setText("1");
  w.StartTest();
  clock_.Advance(60000);
  dialogs_.answers = {Answer::Ok};
  w.TestTimerTick();
  EXPECT_TRUE(w.TestRunning());
  // The restarted test shows zero until its first tick; the leading second is added only then.
  EXPECT_EQ(U(w.timeLabel->text()), "0分00秒");
}

// The user may close the window in the short pause before the question "还要再来吗?": then no
// question is asked and nothing touches the window any more, whether it is deleted on closing
// (as the program's windows are) or only closed.
TEST_F(MainWindowTest, ClosingTheWindowDuringThePauseAtTheEndIsSafe) {
  for (const bool deleteOnClose : {true, false}) {
    dialogs_.shown.clear();
    // Both passes use the same user, so the line left by the first must go for the size check
    // below to mean one record.
    files::Delete(dir_.Slashed() + "jl/" + "默认用户.jl");
    MainWindow& w = Open();
    // Becomes null when the window is deleted, which makes it the one handle to use after the
    // tick; w may then refer to a destroyed object.
    QPointer<MainWindow> window(&w);
    if (deleteOnClose) {
      // Qt deletes the window on closing in this pass, so the fixture must give up ownership or it
      // would be deleted twice.
      window_.release();
      w.setAttribute(Qt::WA_DeleteOnClose);
    }
    w.minutesBox->setText("1");
    w.StartTest();
    clock_.Advance(60000);
    // Queued now and run by the event loop during the pause inside TestTimerTick, which puts the
    // closing in the middle of that call.
    QTimer::singleShot(0, window, [window] { window->close(); });
    w.TestTimerTick();
    EXPECT_EQ(window.isNull(), deleteOnClose);
    if (window) {
      EXPECT_FALSE(window->isVisible());
      EXPECT_FALSE(window->TestRunning());
    }
    EXPECT_TRUE(dialogs_.shown.empty()) << deleteOnClose;
    // Closing early skips the question but not the record.
    EXPECT_EQ(RecordBytes("默认用户").size(), 65u) << deleteOnClose;
  }
}

TEST_F(MainWindowTest, SpeedAndAccuracyAfterTwoMinutes) {
  MainWindow& w = Open();
  // Choosing another text starts the test at once, so no StartTest is needed.
  w.SelectBuiltInText(TextItem::English);
  EXPECT_EQ(w.testKind(), G("英文"));
  // 90 right keys and 10 wrong ones. The 100 characters go past the first line of 52, so the
  // typing also has to move on to the next line.
  for (int i = 0; i < 100; ++i) Type(i < 90 ? "a" : "x");
  // 119500 ms gives 119 whole seconds plus one, shown as two minutes: 100 characters / 2 = 50 a
  // minute, and 90 of 100 right is 90 percent.
  clock_.Advance(119500);
  w.TestTimerTick();
  EXPECT_EQ(U(w.countLabel->text()), "100");
  EXPECT_EQ(U(w.speedLabel->text()), "50");
  EXPECT_EQ(U(w.accuracyLabel->text()), "90");
  w.FinishTest();
  std::string record = RecordBytes();
  ASSERT_EQ(record.size(), 65u);
  EXPECT_NE(record.find(G("英文")), std::string::npos);
}

// In English input the keys that are no text leave the typed text, the count and the marks alone.
TEST_F(MainWindowTest, EnterEscAndDeleteAreNotTypedInEnglishInput) {
  MainWindow& w = Open();
  w.SelectBuiltInText(TextItem::English);
  ASSERT_EQ(w.ime().Mode(), InputMode::English);
  QTest::keyClicks(w.inputBox, "aa");
  // With the texts the X server's keyboard mapping gives these keys.
  const std::pair<Qt::Key, char16_t> keys[] = {{Qt::Key_Return, u'\r'},
                                               {Qt::Key_Enter, u'\r'},
                                               {Qt::Key_Escape, u'\x1b'},
                                               {Qt::Key_Delete, u'\x7f'}};
  for (const auto& [key, text] : keys) {
    // Built by hand so that each key carries the control character as its text; a filter that
    // looks only for empty text would let these through.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(text)));
    QApplication::sendEvent(w.inputBox, &press);
  }
  QTest::keyClicks(w.inputBox, "ab");
  QTest::keyClick(w.inputBox, Qt::Key_Backspace);  // still takes the wrong "b" back
  QTest::keyClicks(w.inputBox, "a");
  // Two letters, then "a", a wrong "b" taken back, and "a" again: four characters, all right.
  EXPECT_EQ(w.inputBox->Text(), "aaaa");
  EXPECT_EQ(U(w.countLabel->text()), "4");
  EXPECT_EQ(w.board().CorrectCount(), 4);
  clock_.Advance(30000);
  w.TestTimerTick();
  EXPECT_EQ(U(w.accuracyLabel->text()), "100");
}

TEST_F(MainWindowTest, TheSummaryIsDrawnAndTheCaptionRedrawn) {
  MainWindow& w = Open();
  w.StartTest();
  w.FinishTest();
  const Canvas& typed = w.typedTextBox->canvas();
  // Counts the pixels that are not black in a band 16 rows high and 200 columns wide, starting at
  // row y0.
  auto lit = [&](int y0) {
    int n = 0;
    for (int y = y0; y < y0 + 16; ++y)
      for (int x = 0; x < 200; ++x) n += typed.PixelAt(x, y) != MakeRgb(0, 0, 0);
    return n;
  };
  EXPECT_EQ(lit(0), 0);  // the first summary line is empty
  // Summary lines are 18 rows apart, so the last one tested covers rows 72 to 87 and stays clear
  // of the caption, which starts at row 102.
  for (int line = 1; line < 5; ++line) EXPECT_GT(lit(18 * line), 20) << line;
  EXPECT_TRUE(w.testTextBox->canvas().Bold());
}

TEST_F(MainWindowTest, StopWhileIdleDoesNothing) {
  MainWindow& w = Open();
  w.FinishTest();
  EXPECT_EQ(RecordBytes(), "");
  EXPECT_TRUE(dialogs_.shown.empty());
  EXPECT_FALSE(w.TestRunning());
}

// The abandoned run leaves nothing behind: its count is cleared, no line is written and no
// question is asked.
TEST_F(MainWindowTest, StartWhileRunningRestartsWithoutARecord) {
  MainWindow& w = Open();
  w.StartTest();
  Type(G("中"));
  clock_.Advance(5000);
  w.StartTest();
  EXPECT_TRUE(w.TestRunning());
  EXPECT_EQ(U(w.countLabel->text()), "0");
  EXPECT_EQ(w.board().TypedCount(), 0);
  EXPECT_EQ(RecordBytes(), "");
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(MainWindowTest, ExitCancelledLetsTheTestGoOn) {
  MainWindow& w = Open();
  w.StartTest();
  dialogs_.answers = {Answer::Cancel};
  w.ExitRequest();
  EXPECT_TRUE(w.TestRunning());
  EXPECT_TRUE(w.isVisible());
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].text, " 你真的要退出测试吗？");
  EXPECT_EQ(dialogs_.shown[0].title, "注意：");
  EXPECT_EQ(dialogs_.shown[0].style, 65);
  // Time spent in the question still counts.
  clock_.Advance(10000);
  w.TestTimerTick();
  // Ten seconds elapsed plus the one the display runs ahead.
  EXPECT_EQ(U(w.timeLabel->text()), "0分11秒");
}

TEST_F(MainWindowTest, ExitWithARecordWhenAsked) {
  MainWindow& w = Open();
  w.StartTest();
  // Used in order: the first confirms leaving, the second agrees to save the result.
  dialogs_.answers = {Answer::Ok, Answer::Ok};
  w.ExitRequest();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(dialogs_.shown[1].text, "是否把测试结果存到记录文件中??");
  EXPECT_EQ(dialogs_.shown[1].title, "注意:");
  EXPECT_EQ(RecordBytes().size(), 65u);
}

TEST_F(MainWindowTest, ExitWhileIdleClosesWithoutQuestions) {
  MainWindow& w = Open();
  w.ExitRequest();
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(MainWindowTest, StartErrors) {
  MainWindow& w = Open();
  // Zero, empty and not a number are each refused with one beep and no dialog.
  for (const char* minutes : {"0", "", "x"}) {
    w.minutesBox->setText(minutes);
    w.StartTest();
    EXPECT_FALSE(w.TestRunning()) << minutes;
  }
  EXPECT_EQ(dialogs_.beeps, 3);
  files::Delete(dir_.Slashed() + "english.ktq");
  // A valid duration again, so that the fourth beep can come only from the deleted text file.
  w.minutesBox->setText("5");
  w.SelectBuiltInText(TextItem::English);
  EXPECT_FALSE(w.TestRunning());
  EXPECT_EQ(dialogs_.beeps, 4);
}

TEST_F(MainWindowTest, ChoosingTheTickedTextDoesNothingAndAnotherStartsAtOnce) {
  MainWindow& w = Open();
  w.SelectBuiltInText(TextItem::Chinese1);
  EXPECT_FALSE(w.TestRunning());
  w.SelectBuiltInText(TextItem::English);
  EXPECT_TRUE(w.TestRunning());
  EXPECT_TRUE(w.englishTextItem->isChecked());
  EXPECT_FALSE(w.chineseText1Item->isChecked());
}

TEST_F(MainWindowTest, CustomTextCommands) {
  MainWindow& w = Open();
  dialogs_.answers = {Answer::Cancel};
  w.StartCustomTest();
  EXPECT_EQ(dialogs_.shown.back().text, "自助餐文件不存在,是否现在选择?");
  EXPECT_FALSE(w.TestRunning());

  // Choosing a file with nothing but white space still ticks the item and shows the path as its
  // caption, yet no test starts.
  std::string blank = dir_.Write("blank.txt", "  \r\n");
  dialogs_.files = {blank};
  dialogs_.answers = {Answer::Ok};
  w.ChooseCustomFile();
  EXPECT_EQ(U(w.customTextItem->text()), blank);
  EXPECT_TRUE(w.customTextItem->isChecked());
  EXPECT_FALSE(w.TestRunning());

  std::string mine = dir_.Write("mine.txt", std::string(200, 'k'));
  dialogs_.files = {mine};
  dialogs_.answers = {Answer::Ok};
  w.ChooseCustomFile();
  EXPECT_TRUE(w.TestRunning());
  EXPECT_EQ(w.testKind(), G("自助餐"));
  // The 200 letters are cut at 52 to a line, so the first line is full.
  EXPECT_EQ(w.board().CurrentLine(), std::string(52, 'k'));
}

// A custom text with nothing to type stays ticked after its message, and the start command then
// gives the same message: no test, no record.
TEST_F(MainWindowTest, ACustomTextWithNothingToTypeStartsNoTest) {
  // An empty file and one of blanks and line ends only; the trace shows the size, 0 or 6, to tell
  // which one failed.
  for (const std::string contents : {std::string(), std::string("  \r\n \n")}) {
    SCOPED_TRACE(contents.size());
    MainWindow& w = Open();
    const std::string path = dir_.Write("blank.txt", contents);
    dialogs_.files = {path};
    dialogs_.answers = {Answer::Ok};
    w.ChooseCustomFile();
    ASSERT_TRUE(w.customTextItem->isChecked());
    // The copy is deep, so erasing the canvas next does not touch it. With the canvas cleared, the
    // comparison below can succeed only if the start command draws the message again.
    const QImage message = w.typedTextBox->canvas().Image().copy();
    w.typedTextBox->canvas().Erase();
    dialogs_.shown.clear();

    // Emits the button's signal directly, which runs the start command without a mouse event.
    w.startButton->released();
    EXPECT_FALSE(w.TestRunning());
    EXPECT_FALSE(w.inputBox->isEnabled());
    EXPECT_TRUE(dialogs_.shown.empty());
    EXPECT_TRUE(w.typedTextBox->canvas().Image() == message) << "the same message, alone";
    // Typing and stopping with no test running must leave the record file empty.
    Type("abc");
    w.FinishTest();
    EXPECT_EQ(RecordBytes(), "");
    window_.reset();
  }
}

}  // namespace
