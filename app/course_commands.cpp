// "五笔课程": the course window and its lessons. Nothing of the course is read before the menu item
// is chosen; the ladder is made once, then kept.

#include <QTimer>
#include <cstdlib>
#include <set>

#include "app/main_window.h"
#include "app/statistics.h"
#include "learn/course_frequency.h"
#include "learn/course_lesson.h"
#include "learn/course_window.h"
#include "learn/drill_text.h"
#include "learn/forecast.h"
#include "learn/review_items.h"
#include "platform/gbk.h"
#include "platform/qt_text.h"
#include "records/detail_store.h"
#include "records/record_file.h"

namespace {

constexpr const char* kLessonsName = "course_lessons";
constexpr const char* kSpeedName = "course_chars_per_minute";
constexpr const char* kRightName = "course_right_percent";
// Due items that open a lesson: enough to review, few enough to leave the lesson its focus.
constexpr std::size_t kLessonDueItems = 6;

// With MOSUO_COURSE_TRACE=FILE set, each lesson's number, focus and lines are appended to FILE
// (UTF-8), so a run under a real display can type the lesson it was given.
void TraceLesson(int number, const std::string& focus, const std::vector<std::string>& lines) {
  const char* path = std::getenv("MOSUO_COURSE_TRACE");
  if (!path || !*path) return;
  std::string text = "lesson " + std::to_string(number) + " focus " + gbk::ToUtf8(focus) + "\n";
  for (const std::string& line : lines) text += gbk::ToUtf8(line) + "\n";
  const auto before = files::ReadWhole(path);
  files::WriteWhole(path, before.value_or("") + text);
}

}  // namespace

// Where the learner stands now: figures from every test's detail, and the items unlocked by them.
struct MainWindow::CourseNow {
  learn::CourseTarget target;
  std::vector<std::string> unlocked;
  std::map<std::string, learn::ItemFigures> figures;
  learn::LessonPlan plan;
  int lessonsTaken = 0;
};

const learn::CourseLadder& MainWindow::Ladder() {
  if (!ladder_) {
    const learn::ChartRead chart = learn::ReadRootChart(RootChartPath());
    ladder_ = std::make_unique<learn::CourseLadder>(
        learn::BuildCourseLadder(engine_->Table(), chart.chart ? &*chart.chart : nullptr,
                                 learn::CourseCharsByFrequency(), learn::CourseWordsByFrequency()));
  }
  return *ladder_;
}

// The learner's own target, as last set in the course window.
learn::CourseTarget MainWindow::StoredCourseTarget() const {
  const std::string path = DetailPath();
  learn::CourseTarget target;
  target.charsPerMinute =
      static_cast<int>(records::LoadLearnValue(path, kSpeedName).value_or(target.charsPerMinute));
  target.rightPercent =
      static_cast<int>(records::LoadLearnValue(path, kRightName).value_or(target.rightPercent));
  return target;
}

// Each step of the course's ladder as the tests of details stand on it.
std::vector<learn::StepStanding> MainWindow::StepStandings(
    const std::vector<records::TestDetail>& details, double target) {
  const int today = learn::DayNumber(clock_.Now());
  std::vector<learn::StepStanding> steps;
  for (const learn::CourseStage& stage : Ladder().Stages())
    steps.push_back(learn::StandOnStep(stage.name, {stage.items.begin(), stage.items.end()},
                                       details, today, target));
  return steps;
}

MainWindow::CourseNow MainWindow::ReadCourse() {
  const learn::CourseLadder& ladder = Ladder();
  const std::string path = DetailPath();
  CourseNow now;
  now.target = StoredCourseTarget();
  now.lessonsTaken = static_cast<int>(records::LoadLearnValue(path, kLessonsName).value_or(0));
  std::set<std::string> items;
  for (const learn::CourseStage& stage : ladder.Stages())
    items.insert(stage.items.begin(), stage.items.end());
  now.figures = learn::CourseFigures(
      records::LoadTestDetails(path, records::LoadHistory(recordFile_)), items, now.target);
  now.unlocked = learn::Unlock(ladder, records::LoadCourseItems(path), now.figures, now.target);
  now.plan = learn::PlanLesson(ladder, now.unlocked, now.figures, now.target);
  return now;
}

void MainWindow::OpenCourse() {
  SyncTextMenu();  // the item's tick shows whether a lesson is the text, not the click
  if (engine_->Table().Empty()) {
    dialogs_.Message("没有五笔码表，五笔课程无法开始。", message_style::kInformation, "注意");
    return;
  }
  const CourseNow now = ReadCourse();
  learn::CourseOverview overview;
  overview.stages = learn::LadderProgress(Ladder(), now.unlocked, now.figures, now.target);
  overview.currentStage = now.plan.stage;
  overview.lessonsTaken = now.lessonsTaken;
  overview.next = now.plan;
  overview.target = now.target;
  learn::CourseWindow window(overview, this);
  if (window.exec() != QDialog::Accepted) return;
  const learn::CourseTarget target = window.Target();
  records::SaveLearnValue(DetailPath(), kSpeedName, target.charsPerMinute);
  records::SaveLearnValue(DetailPath(), kRightName, target.rightPercent);
  StartMadeText(TextItem::Course);
}

// Each start of a lesson makes it anew from where the learner stands; until a lesson is finished
// that is the same lesson, from its beginning.
bool MainWindow::PrepareLesson() {
  const CourseNow now = ReadCourse();
  const int number = now.lessonsTaken + 1;
  // Items of the course due for review open the lesson; a leech among them shows its card first.
  std::vector<std::string> dueFirst;
  std::vector<std::pair<std::string, int>> leeches;
  const std::set<std::string> taught(now.unlocked.begin(), now.unlocked.end());
  for (const learn::DueItem& item : learn::DueItems(DetailPath(), records::LoadHistory(recordFile_),
                                                    learn::DayNumber(clock_.Now()))) {
    if (dueFirst.size() == kLessonDueItems) break;
    if (!item.due || !taught.contains(item.item)) continue;
    dueFirst.push_back(item.item);
    if (item.leech) leeches.emplace_back(item.item, item.lapses);
  }
  const std::vector<std::string> lines =
      learn::LessonLines(now.plan, dueFirst, static_cast<std::uint32_t>(number));
  if (lines.empty()) {
    WriteError(gbk::FromUtf8("错误：五笔课程没有可练的字！"), true);
    return false;
  }
  records::SaveCourseItems(DetailPath(), now.unlocked);
  if (!leeches.empty()) ShowCodeCards({}, leeches);
  testText_.SetDrillText(learn::DrillText(lines));
  testText_.CloseTestFile();
  testKind_ = TestText::KindOf(TextItem::Course);
  TraceLesson(number, now.plan.focus, lines);
  return true;
}

void MainWindow::CountLesson() {
  const std::string path = DetailPath();
  records::SaveLearnValue(path, kLessonsName,
                          records::LoadLearnValue(path, kLessonsName).value_or(0) + 1);
}

// The last page of a lesson is done: the lesson ends as a test ends at its time, once the key that
// finished it has been handled.
void MainWindow::EndLessonAtTextEnd() {
  inputBox->setEnabled(false);
  QTimer::singleShot(0, this, [this] {
    if (!TestRunning()) return;
    elapsedSeconds_ = ElapsedSeconds(clock_.TickMs(), testStartTick_);
    UpdateStatistics();
    countLabel->setText(QString::number(board_->TypedCount()));
    OfferAnotherTest();
  });
}
