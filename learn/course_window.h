#pragma once
// "五笔课程": the ladder with the learner's place on it, the target, and 开始 for the next lesson.
// The window only shows what the course core worked out; the main window starts the lesson.

#include <QDialog>

#include "learn/course_rule.h"

class QPushButton;
class QSpinBox;
class QTreeWidget;
class QLabel;

namespace learn {

struct CourseOverview {
  std::vector<StageProgress> stages;
  int currentStage = 0;
  int lessonsTaken = 0;
  LessonPlan next;  // the next lesson's items
  CourseTarget target;
};

class CourseWindow : public QDialog {
  Q_OBJECT

 public:
  explicit CourseWindow(const CourseOverview& overview, QWidget* parent = nullptr);

  // The target as the learner left it in the two boxes.
  CourseTarget Target() const;

  QTreeWidget* ladderView() const { return ladder_; }
  QLabel* placeLabel() const { return place_; }
  QPushButton* startButton() const { return start_; }
  QSpinBox* speedBox() const { return speed_; }
  QSpinBox* rightBox() const { return right_; }

 private:
  QTreeWidget* ladder_;
  QLabel* place_;
  QSpinBox* speed_;
  QSpinBox* right_;
  QPushButton* start_;
};

// The sentence under the ladder: the next lesson, its items and its focus (UTF-8).
std::string PlaceText(const CourseOverview& overview);

}  // namespace learn
