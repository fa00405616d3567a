// The detail of each test (kept beside the record file) and the windows that show what it says.

#include "accounts/pending_change.h"
#include "accounts/session.h"
#include "app/main_window.h"
#include "learn/cause_report.h"
#include "learn/char_report.h"
#include "learn/code_cards_window.h"
#include "learn/course_figures.h"
#include "learn/course_frequency.h"
#include "learn/course_ladder.h"
#include "learn/drill_text.h"
#include "learn/growth_window.h"
#include "learn/review_items.h"
#include "learn/root_keyboard_window.h"
#include "records/detail_recorder.h"
#include "records/detail_store.h"
#include "records/history_window.h"
#include "records/record_file.h"

namespace {

// Tells the detail recorder everything, and the root keyboard window too while it is open.
class TypingRecorders final : public TypingRecorder {
 public:
  TypingRecorders(records::DetailRecorder& detail, const QPointer<RootKeyboardWindow>& keyboard)
      : detail_(detail), keyboard_(keyboard) {}
  void KeyPressed(int ch) override {
    detail_.KeyPressed(ch);
    if (keyboard_) keyboard_->KeyPressed(ch);
  }
  void CodeCommitted(std::string_view code, std::string_view text, bool takenByNextKey) override {
    detail_.CodeCommitted(code, text, takenByNextKey);
  }
  void CharacterTyped(std::string_view typed, std::string_view expected, bool right) override {
    detail_.CharacterTyped(typed, expected, right);
    if (keyboard_) keyboard_->CharacterTyped(typed, expected, right);
  }
  void CharacterRemoved() override { detail_.CharacterRemoved(); }

 private:
  records::DetailRecorder& detail_;
  const QPointer<RootKeyboardWindow>& keyboard_;
};

}  // namespace

void MainWindow::AttachRecorder() {
  recorder_ = std::make_unique<records::DetailRecorder>(clock_);
  recorders_ = std::make_unique<TypingRecorders>(*recorder_, rootKeyboard_);
  board_->SetRecorder(recorders_.get());
  engine_->SetRecorder(recorders_.get());
}

// Runs once the record line is in the record file, never on a keystroke. A detail that cannot be
// written is lost on its own; the record line stays as it is.
void MainWindow::SaveTestDetail(const std::string& recordLine) {
  records::TestDetail test;
  test.recordLine = recordLine.substr(0, recordLine.find("\r\n"));
  test.chars = recorder_->TakeChars();
  test.chinese = records::MostlyChinese(test.chars);
  records::FillShortestCodes(test.chars, engine_->Table());
  learn::Diagnose(test, engine_->Table());
  records::SaveTestDetail(DetailPath(), test, records::LoadHistory(recordFile_), learn::FoldTests);
  if (testText_.Ticked() == TextItem::Course) CountLesson();
}

std::string MainWindow::DetailPath() const {
  const std::string& dataDir = accounts::DataDir(session_);
  return records::DetailFilePath(dataDir, accounts::DetailFileName(dataDir, session_.currentUser));
}

void MainWindow::SetGrowthSource(records::HistoryWindow& history) {
  history.SetGrowthOpener([this](QWidget* over) { ShowGrowth(over); });
}

// The growth chart and the character report, with why characters went wrong at its end.
void MainWindow::ShowGrowth(QWidget* over) {
  const CodeTable& table = engine_->Table();
  const std::vector<std::string> lines = records::LoadHistory(recordFile_);
  std::vector<records::TestDetail> details = records::LoadTestDetails(DetailPath(), lines);
  learn::DiagnoseOlder(details, table);
  const QString causes =
      QString::fromStdString(learn::CauseReportHtml(learn::BuildCauseReport(details, table)));
  learn::GrowthWindow growth(learn::BuildGrowth(lines, details),
                             learn::BuildCharReport(details, table), session_.currentUser, over,
                             causes);
  const double target = StoredCourseTarget().charsPerMinute;
  growth.SetForecast(StepStandings(details, target), target);
  growth.exec();
}

std::string MainWindow::KindToStore() const {
  if (!TestText::Made(testText_.Ticked())) return testKind_;
  const TextItem before = testText_.BeforeDrill();
  return before == TextItem::None ? TestText::KindOf(TextItem::Chinese1) : TestText::KindOf(before);
}

// The cards of the leeches in the drill and of the characters put on the wrong keys, before the
// drill starts; without such items there are none to show.
void MainWindow::ShowCodeCards(std::vector<records::TestDetail> tests,
                               const std::vector<std::pair<std::string, int>>& leeches) {
  const CodeTable& table = engine_->Table();
  learn::DiagnoseOlder(tests, table);
  const learn::ChartRead chart = learn::ReadRootChart(RootChartPath());
  const learn::RootChart* rootChart = chart.chart ? &*chart.chart : nullptr;
  std::vector<learn::CodeCard> cards = learn::WithLeechesFirst(
      learn::LeechCards(leeches, table, rootChart), learn::CodeCards(tests, table, rootChart));
  if (cards.empty()) return;
  CodeCardsDialog dialog(std::move(cards), this);
  dialog.exec();
}

void MainWindow::StartDrill() {
  if (testText_.Ticked() == TextItem::Drill) {
    SyncTextMenu();
    return;
  }
  const std::vector<std::string> history = records::LoadHistory(recordFile_);
  std::vector<records::TestDetail> tests = records::LoadTestDetails(DetailPath(), history);
  // What is due for review comes first; a leech brings its code card each time.
  std::vector<std::string> due;
  std::vector<std::pair<std::string, int>> leeches;
  for (const learn::DueItem& item :
       learn::DueItems(DetailPath(), history, learn::DayNumber(clock_.Now()))) {
    if (due.size() == learn::kDrillDueItems) break;
    due.push_back(item.item);
    if (item.leech) leeches.emplace_back(item.item, item.lapses);
  }
  const std::vector<std::string> weak = learn::WeakCharacters(tests);
  const std::vector<std::string> lines =
      learn::DrillLines(weak, engine_->Table(), static_cast<std::uint32_t>(clock_.TickMs()), due);
  if (lines.empty()) {
    SyncTextMenu();
    dialogs_.Message(
        "弱字练习还没有足够的数据：先在中文测试里打满 200 个字，练习才能找出你的弱字。",
        message_style::kInformation, "注意");
    return;
  }
  ShowCodeCards(std::move(tests), leeches);
  testText_.SetDrillText(learn::DrillText(lines));
  testKind_ = TestText::KindOf(TextItem::Drill);
  StartMadeText(TextItem::Drill);
}

// A text made for the learner is Chinese: it is typed through Wubi.
void MainWindow::StartMadeText(TextItem item) {
  testText_.Tick(item);
  testText_.CloseTestFile();
  SyncTextMenu();
  if (engine_->Mode() != InputMode::Wubi)
    engine_->ToggleInputMode();
  else
    engine_->ShowStatusBar();
  StartTest();
}
