// The per-test detail as the main window keeps it: written after the record line, never instead
// of it or into it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <filesystem>
#include <set>

#include "app/main_window.h"
#include "learn/code_cards_window.h"
#include "learn/growth_window.h"
#include "learn/review_items.h"
#include "platform/gbk.h"
#include "records/detail_store.h"
#include "records/record_file.h"
#include "records/record_file_name.h"
#include "records/record_line.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/gbk_text.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/silent_sound.h"
#include "tests/support/temp_dir.h"

namespace {

class GrowthDetailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteTinyCodeTable(dir_);
    dir_.Write("dj.ktq", RepeatedLines(G("中文测试"), 40));
  }
  MainWindow& Open(const std::string& user) {
    clock_.SetTick(100000);
    window_ = OpenMainWindow({dir_.Slashed(), user, G("无注册"), ""},
                             {clock_, dialogs_, sound_, LowestChoice});
    return *window_;
  }
  void Type(const std::string& gbkText) {
    for (std::size_t i = 0; i < gbkText.size(); i += 2) {
      clock_.Advance(500);
      window_->inputBox->TypeChar(static_cast<unsigned char>(gbkText[i]) << 8 |
                                  static_cast<unsigned char>(gbkText[i + 1]));
    }
  }
  // A restarted test (no record), then a test of four characters stopped after 31 seconds.
  void RunTests(const std::string& user) {
    MainWindow& w = Open(user);
    w.StartTest();
    Type(G("中文"));
    w.StartTest();
    Type(G("中文测式"));
    clock_.Advance(30000 - 2000);  // the clock shows 0分31秒
    w.TestTimerTick();
    w.FinishTest();
    window_.reset();
  }
  std::vector<std::string> RecordLines(const std::string& user) {
    files::Handle file =
        files::Open(records::RecordFilePath(dir_.Slashed(), user), files::OpenMode::Read);
    std::vector<std::string> lines = records::LoadHistory(file);
    files::Close(file);
    return lines;
  }
  std::string RecordBytes(const std::string& user) {
    return files::ReadWhole(records::RecordFilePath(dir_.Slashed(), user)).value_or("<missing>");
  }

  TempDir dir_;
  FixedClock clock_;
  ScriptedDialogs dialogs_;
  SilentSound sound_;
  std::unique_ptr<MainWindow> window_;
};

// The record file holds exactly what it held before there was any detail: the same bytes whether
// the detail is written or cannot be written at all.
TEST_F(GrowthDetailTest, TheRecordFileKeepsItsExactBytes) {
  dialogs_.answers = {Answer::Cancel, Answer::Cancel};  // no settings now, for either user
  // ben's detail file cannot be made: a directory stands in its place.
  std::filesystem::create_directories(records::DetailFilePath(dir_.Slashed(), "ben"));
  RunTests("amy");
  RunTests("ben");
  const std::string expected =
      G("26/12/13 09:30:00  中文一   0分31秒     7字/分     4字    75%  ") + "\r\n";
  EXPECT_EQ(RecordBytes("amy"), expected);
  EXPECT_EQ(RecordBytes("ben"), expected);

  const auto details =
      records::LoadTestDetails(records::DetailFilePath(dir_.Slashed(), "amy"), RecordLines("amy"));
  ASSERT_EQ(details.size(), 1u);  // the restarted test left nothing
  EXPECT_EQ(details[0].recordLine + "\r\n", expected);
  ASSERT_EQ(details[0].chars.size(), 4u);
  EXPECT_TRUE(details[0].chinese);
  const char* expectedChars[] = {"中", "文", "测", "试"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(details[0].chars[i].expected, G(expectedChars[i])) << i;
    EXPECT_EQ(details[0].chars[i].right, i != 3) << i;
    EXPECT_EQ(details[0].chars[i].executionMs, 0) << i;  // one key each
  }
  EXPECT_EQ(details[0].chars[1].recallMs, 500);
}

// A learner with enough Chinese behind them: 又 often wrong, 工 slow; the rest quick and right.
void WriteLearner(const std::string& appDir, const std::string& user) {
  records::TestDetail test;
  test.recordLine = "some earlier result";
  auto add = [&](const char* ch, bool right, std::int64_t recallMs) {
    records::CharDetail c;
    c.expected = G(ch);
    c.typed = right ? c.expected : G("的");
    c.right = right;
    c.keys = "ab ";
    c.recallMs = recallMs;
    test.chars.push_back(c);
  };
  const char* usual[] = {"人", "口", "日", "月", "水", "火", "木", "金", "土", "大"};
  for (int i = 0; i < 220; ++i) add(usual[i % 10], true, 400);
  for (int i = 0; i < 10; ++i) add("又", i % 2 == 0, 400);
  for (int i = 0; i < 10; ++i) add("工", true, 2500);
  for (int i = 0; i < 10; ++i) add("口", i % 3 != 0, 1900);
  files::CreateDirectory(records::RecordDirectory(appDir));
  files::WriteWhole(records::RecordFilePath(appDir, user), test.recordLine + "\r\n");
  ASSERT_TRUE(
      records::SaveTestDetail(records::DetailFilePath(appDir, user), test, {test.recordLine}));
}

TEST_F(GrowthDetailTest, TheDrillIsATextOfTheWeakestCharacters) {
  dialogs_.answers = {Answer::Cancel};  // no settings now
  WriteLearner(dir_.Slashed(), "amy");
  MainWindow& w = Open("amy");
  w.ime().ToggleInputMode();  // English on: the drill brings Wubi back
  w.drillTextItem->trigger();
  EXPECT_TRUE(w.TestRunning());
  EXPECT_EQ(w.testKind(), G("弱字"));
  EXPECT_TRUE(w.drillTextItem->isChecked());
  EXPECT_FALSE(w.chineseText1Item->isChecked());
  EXPECT_EQ(w.ime().Mode(), InputMode::Wubi);
  const std::set<std::string> weak = {G("又"), G("工"), G("口")};
  for (const std::string& line : w.board().TestLines()) {
    EXPECT_FALSE(line.empty());
    EXPECT_LE(line.size(), 52u);
    for (std::size_t i = 0; i < line.size(); i += 2)
      EXPECT_TRUE(weak.count(line.substr(i, 2))) << gbk::ToUtf8(line);
  }
  // Typed and marked like any text; its result carries its own kind.
  Type(w.board().CurrentLine().substr(0, 2));
  EXPECT_EQ(w.board().CorrectCount(), 1);
  w.FinishTest();
  EXPECT_NE(RecordBytes("amy").find(G("   弱字")), std::string::npos);
  // Chosen again while ticked: nothing happens; another text leaves it.
  w.drillTextItem->trigger();
  EXPECT_FALSE(w.TestRunning());
  w.chineseText1Item->trigger();
  EXPECT_FALSE(w.drillTextItem->isChecked());
  EXPECT_EQ(w.testKind(), G("中文一"));
}

// "成长曲线" in the history window opens the growth window of the user who is logged in, with the
// report made from that user's detail.
TEST_F(GrowthDetailTest, TheHistoryWindowOpensTheGrowthOfThisUser) {
  dialogs_.answers = {Answer::Cancel};  // no settings now
  WriteLearner(dir_.Slashed(), "amy");
  MainWindow& w = Open("amy");
  std::string history, growth, title, report;
  bool buttonEnabled = false;
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    history = modal->metaObject()->className();
    auto* button = modal->findChild<QPushButton*>("growthButton");
    if (!button) return;
    buttonEnabled = button->isEnabled();
    QTimer::singleShot(0, [&, modal] {
      auto* window = qobject_cast<learn::GrowthWindow*>(QApplication::activeModalWidget());
      if (window) {
        growth = window->metaObject()->className();
        title = window->windowTitle().toStdString();
        report = window->reportView()->toPlainText().toStdString();
        window->reject();
      }
      static_cast<QDialog*>(modal)->reject();
    });
    button->click();
  });
  w.historyItem->trigger();
  EXPECT_EQ(history, "records::HistoryWindow");
  EXPECT_TRUE(buttonEnabled);
  EXPECT_EQ(growth, "learn::GrowthWindow");
  EXPECT_EQ(title, "成长曲线－－amy");
  EXPECT_NE(report.find("中文 250 字"), std::string::npos) << report;
  EXPECT_NE(report.find("又"), std::string::npos) << report;  // the weak characters of amy
  EXPECT_NE(report.find("工"), std::string::npos) << report;
}

// Ten days of tests before the clock's day (13 December): 工 right on the first, then wrong at
// the start of each day after, a leech due today; the rest quick and right.
void WriteLeechLearner(const std::string& appDir, const std::string& user) {
  files::CreateDirectory(records::RecordDirectory(appDir));
  std::vector<std::string> lines;
  std::string recordBytes;
  for (int day = 1; day <= 10; ++day) {
    records::TestDetail test;
    const std::string line = records::FormatRecordLine({2026, 12, day, 20, 0, 0}, G("中文一"),
                                                       G("5分00秒"), "40", "200", "95");
    recordBytes += line;
    test.recordLine = line.substr(0, line.size() - 2);
    auto add = [&](const char* ch, bool right) {
      records::CharDetail c;
      c.expected = G(ch);
      c.typed = right ? c.expected : G("的");
      c.right = right;
      c.keys = "ab ";
      c.recallMs = 400;
      test.chars.push_back(c);
    };
    add("工", day == 1);
    const char* usual[] = {"人", "口", "日", "月", "水", "火", "木", "金", "土", "大"};
    for (int i = 0; i < 30; ++i) add(usual[i % 10], true);
    lines.push_back(test.recordLine);
    ASSERT_TRUE(records::SaveTestDetail(records::DetailFilePath(appDir, user), test, lines,
                                        learn::FoldTests));
  }
  files::WriteWhole(records::RecordFilePath(appDir, user), recordBytes);
}

// The drill opens with the card of the leech, then has what is due first; without the weak
// characters' 200 it is still made of what is due.
TEST_F(GrowthDetailTest, ALeechDueOpensTheDrillWithItsCard) {
  dialogs_.answers = {Answer::Cancel};  // no settings now
  WriteLeechLearner(dir_.Slashed(), "amy");
  MainWindow& w = Open("amy");
  std::vector<learn::CodeCard> cards;
  QTimer::singleShot(0, [&] {
    if (auto* dialog = qobject_cast<CodeCardsDialog*>(QApplication::activeModalWidget())) {
      cards = dialog->Cards();
      dialog->accept();
    }
  });
  w.drillTextItem->trigger();
  ASSERT_FALSE(cards.empty());
  EXPECT_EQ(cards[0].ch, G("工"));
  EXPECT_EQ(cards[0].fullCode, "a");  // the test's table has it only there
  EXPECT_TRUE(cards[0].leech);
  EXPECT_EQ(cards[0].errors, 9);
  EXPECT_TRUE(w.TestRunning());
  EXPECT_EQ(w.board().TestLines().at(0).substr(0, 2), G("工"));  // the least likely recalled
}

TEST_F(GrowthDetailTest, WithoutEnoughDataTheDrillSaysSo) {
  MainWindow& w = Open(G("默认用户"));
  w.drillTextItem->trigger();
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].title, "注意");
  EXPECT_NE(dialogs_.shown[0].text.find("200"), std::string::npos);
  EXPECT_FALSE(w.TestRunning());
  EXPECT_FALSE(w.drillTextItem->isChecked());
  EXPECT_TRUE(w.chineseText1Item->isChecked());
}

}  // namespace
