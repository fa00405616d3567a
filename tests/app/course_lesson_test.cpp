// The course as the main window runs it: "五笔课程" opens its window, 开始 starts a lesson typed
// from its beginning, the lesson ends at the end of its text and "还要再来吗?" starts the next one.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/main_window.h"
#include "learn/course_window.h"
#include "records/detail_store.h"
#include "records/record_file_name.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/gbk_text.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/silent_sound.h"
#include "tests/support/temp_dir.h"

namespace {

class CourseLessonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteTinyCodeTable(dir_);  // 工 alone, on A: the first step holds it only
    dir_.Write("dj.ktq", RepeatedLines(G("中文测试"), 40));
    dialogs_.answers = {Answer::Cancel};  // no settings now
    clock_.SetTick(100000);
    window_ = OpenMainWindow({dir_.Slashed(), "amy", G("无注册"), ""},
                             {clock_, dialogs_, sound_, LowestChoice});
  }
  // Chooses "五笔课程" and, in its window, presses Return (or closes it).
  void ChooseCourse(bool start) {
    QTimer::singleShot(0, [&] {
      auto* window = qobject_cast<learn::CourseWindow*>(QApplication::activeModalWidget());
      ASSERT_TRUE(window);
      EXPECT_EQ(window->windowTitle(), QStringLiteral("五笔课程"));
      stages_ = window->ladderView()->topLevelItemCount();
      placeText_ = window->placeLabel()->text();
      if (start)
        QTest::keyClick(window, Qt::Key_Return);
      else
        window->reject();
    });
    window_->courseItem->trigger();
  }
  void TypeLine() {
    const std::string line = window_->board().CurrentLine();
    for (std::size_t i = 0; i < line.size(); i += 2) {
      clock_.Advance(300);
      window_->inputBox->TypeChar(static_cast<unsigned char>(line[i]) << 8 |
                                  static_cast<unsigned char>(line[i + 1]));
    }
  }
  std::string RecordBytes() {
    return files::ReadWhole(records::RecordFilePath(dir_.Slashed(), "amy")).value_or("");
  }
  std::string DetailPath() { return records::DetailFilePath(dir_.Slashed(), "amy"); }

  TempDir dir_;
  FixedClock clock_;
  ScriptedDialogs dialogs_;
  SilentSound sound_;
  std::unique_ptr<MainWindow> window_;
  QString placeText_;
  int stages_ = 0;
};

TEST_F(CourseLessonTest, ALessonRunsFromItsStartToTheEndOfItsTextThenTheNextBegins) {
  MainWindow& w = *window_;
  ASSERT_EQ(w.testText().Ticked(), TextItem::Chinese1);
  w.ime().ToggleInputMode();  // English on: the lesson brings Wubi back

  ChooseCourse(false);  // looked at, closed: nothing starts
  EXPECT_FALSE(w.TestRunning());
  EXPECT_FALSE(w.courseItem->isChecked());
  EXPECT_TRUE(placeText_.startsWith(QStringLiteral("第 1 课"))) << placeText_.toStdString();
  EXPECT_GE(stages_, 2) << "the first step and the common characters at least";

  ChooseCourse(true);
  ASSERT_TRUE(w.TestRunning());
  EXPECT_EQ(w.testKind(), G("课程"));
  EXPECT_TRUE(w.courseItem->isChecked());
  EXPECT_FALSE(w.chineseText1Item->isChecked());
  EXPECT_EQ(w.ime().Mode(), InputMode::Wubi);
  for (const std::string& line : w.board().TestLines()) {
    EXPECT_EQ(line.size(), 52u);
    for (std::size_t i = 0; i < line.size(); i += 2)
      EXPECT_EQ(line.substr(i, 2), G("工")) << gbk::ToUtf8(line);
  }

  // Two pages to the end: the lesson ends there and asks for another.
  dialogs_.answers = {Answer::Ok};
  for (int line = 0; line < 14; ++line) TypeLine();
  EXPECT_FALSE(w.inputBox->isEnabled()) << "no key after the last one";
  QTest::qWait(50);  // the end comes once the last key is handled
  QTest::qWait(MainWindow::kAgainPauseMs + 200);
  const auto messages = dialogs_.Messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "还要再来吗?|33|^O^");
  EXPECT_NE(RecordBytes().find(G("  课程   ")), std::string::npos) << RecordBytes();
  EXPECT_EQ(records::LoadLearnValue(DetailPath(), "course_lessons"), 1);
  // 工 reached the target, and the first step has nothing more: the next stage begins.
  const auto items = records::LoadCourseItems(DetailPath());
  ASSERT_EQ(items.size(), 1 + learn::kStartItems);
  EXPECT_EQ(items[0], G("工"));
  // The next lesson runs, from its start.
  EXPECT_TRUE(w.TestRunning());
  EXPECT_EQ(w.board().TypingLine(), 0);
  EXPECT_EQ(w.testKind(), G("课程"));

  // Stopped: a second record line; the window tells lesson 3 is next.
  TypeLine();
  w.FinishTest();
  EXPECT_EQ(records::LoadLearnValue(DetailPath(), "course_lessons"), 2);
  ChooseCourse(false);
  EXPECT_TRUE(placeText_.startsWith(QStringLiteral("第 3 课"))) << placeText_.toStdString();

  // Another text leaves the course.
  w.chineseText1Item->trigger();
  EXPECT_FALSE(w.courseItem->isChecked());
  EXPECT_EQ(w.testKind(), G("中文一"));
}

}  // namespace
