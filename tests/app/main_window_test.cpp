#include "app/main_window.h"

#include <gtest/gtest.h>

#include <QTest>

#include "platform/gbk.h"
#include "scripted_dialogs.h"
#include "temp_dir.h"

namespace {

std::string G(const char* utf8) {
  return gbk::FromUtf8(utf8);
}
std::string U(const QString& s) {
  return s.toStdString();
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.WriteTinyCodeTable();
    std::string english;
    for (int i = 0; i < 40; ++i) english += std::string(52, 'a');
    dir_.Write("english.ktq", english);
    std::string chinese;
    for (int i = 0; i < 40; ++i) chinese += G("中文测试") + "\r\n";
    dir_.Write("dj.ktq", chinese);
  }
  MainWindow& Open(const std::string& user = G("默认用户")) {
    window_ = std::make_unique<MainWindow>(
        accounts::Session{dir_.path(), user, G("无注册")},
        MainWindowServices{clock_, dialogs_, sound_, [](int lo, int) { return lo; }});
    window_->InitMainWindow();
    window_->show();
    return *window_;
  }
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
  std::string RecordBytes() {
    return files::ReadWhole(dir_.path() + "jl/" + gbk::ToUtf8(window_->session().currentUser) +
                            ".jl")
        .value_or("<missing>");
  }

  TempDir dir_;
  FixedClock clock_;
  ScriptedDialogs dialogs_;
  SilentSound sound_;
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
  EXPECT_EQ(w.ime().Table().Part(1), std::string("\x01"
                                                 "a\x01\xB9\xA4",
                                                 5));
  EXPECT_TRUE(dialogs_.shown.empty());
  EXPECT_NE(w.recordFile(), 0);
  EXPECT_EQ(RecordBytes(), "");
  // The caption "墨梭小子：默认用户" ends at x = 416.
  const Canvas& typed = w.typedTextBox->canvas();
  int lastLit = 0;
  for (int x = 0; x < typed.Width(); ++x)
    for (int y = 102; y < 118; ++y)
      if (typed.PixelAt(x, y) != MakeRgb(0, 0, 0)) lastLit = x;
  EXPECT_LE(lastLit, 416);
  EXPECT_GT(lastLit, 400);
}

TEST_F(MainWindowTest, AMissingCodeTableIsReportedAndStartUpGoesOn) {
  files::Delete(dir_.path() + "ktq.wb");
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
  EXPECT_EQ(w.inputBox->MaxLength(), 8u);
  EXPECT_EQ(w.testStartTime(), clock_.Now());
  Type(G("中文"));
  EXPECT_EQ(U(w.countLabel->text()), "2");
}

TEST_F(MainWindowTest, AOneMinuteTestEndsOnTheTickThatShowsSixtySeconds) {
  MainWindow& w = Open();
  w.minutesBox->setText("1");
  w.StartTest();
  clock_.Advance(58999);
  w.TestTimerTick();
  EXPECT_TRUE(w.TestRunning());
  EXPECT_EQ(U(w.timeLabel->text()), "0分59秒");
  dialogs_.answers = {Answer::Cancel};
  clock_.Advance(1);
  w.TestTimerTick();
  EXPECT_FALSE(w.TestRunning());
  EXPECT_EQ(U(w.timeLabel->text()), "1分00秒");
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].text, "还要再来吗?");
  EXPECT_EQ(dialogs_.shown[0].title, "^O^");
  EXPECT_EQ(dialogs_.shown[0].style, 33);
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
  EXPECT_EQ(U(w.timeLabel->text()), "0分00秒");
}

TEST_F(MainWindowTest, SpeedAndAccuracyAfterTwoMinutes) {
  MainWindow& w = Open();
  w.SelectBuiltInText(TextItem::English);
  EXPECT_EQ(w.testKind(), G("英文"));
  for (int i = 0; i < 100; ++i) Type(i < 90 ? "a" : "x");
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

TEST_F(MainWindowTest, TheSummaryIsDrawnAndTheCaptionRedrawn) {
  MainWindow& w = Open();
  w.StartTest();
  w.FinishTest();
  const Canvas& typed = w.typedTextBox->canvas();
  auto lit = [&](int y0) {
    int n = 0;
    for (int y = y0; y < y0 + 16; ++y)
      for (int x = 0; x < 200; ++x) n += typed.PixelAt(x, y) != MakeRgb(0, 0, 0);
    return n;
  };
  EXPECT_EQ(lit(0), 0);  // the first summary line is empty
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
  EXPECT_EQ(U(w.timeLabel->text()), "0分11秒");
}

TEST_F(MainWindowTest, ExitWithARecordWhenAsked) {
  MainWindow& w = Open();
  w.StartTest();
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
  for (const char* minutes : {"0", "", "x"}) {
    w.minutesBox->setText(minutes);
    w.StartTest();
    EXPECT_FALSE(w.TestRunning()) << minutes;
  }
  EXPECT_EQ(dialogs_.beeps, 3);
  files::Delete(dir_.path() + "english.ktq");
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
  EXPECT_EQ(w.board().CurrentLine(), std::string(52, 'k'));
}

}  // namespace
