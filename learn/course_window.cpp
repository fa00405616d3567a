/*
 * Shows where the learner stands in the course: a table of the stages, a sentence on the next
 * lesson and two boxes for the target. The constructor reads the overview once, so changing a box
 * does not update the table or the sentence. The dialog itself only accepts or rejects; Target()
 * reads the boxes as they stand, whichever button closed it.
 */
#include "learn/course_window.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/gbk.h"

namespace learn {

namespace {

// The empty first entry lets steps 1 to 5 index the array directly; LadderView checks the range
// before it does.
const char* const kStepNames[] = {"", "第一步", "第二步", "第三步", "第四步", "第五步"};

QString Q(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

QTreeWidget* LadderView(const CourseOverview& overview, QWidget* parent) {
  auto* view = new QTreeWidget(parent);
  view->setObjectName(QStringLiteral("courseLadder"));
  view->setRootIsDecorated(false);
  // The table is only for reading: without selection or focus, the keyboard stays with the boxes
  // and buttons.
  view->setSelectionMode(QAbstractItemView::NoSelection);
  view->setFocusPolicy(Qt::NoFocus);
  view->setHeaderLabels({QStringLiteral("步骤"), QStringLiteral("内容"), QStringLiteral("已学"),
                         QStringLiteral("达标")});
  for (std::size_t s = 0; s < overview.stages.size(); ++s) {
    const StageProgress& p = overview.stages[s];
    // Compares the stage's index, not its step, because two stages can share a step and only one
    // of them is current.
    const bool here = static_cast<int>(s) == overview.currentStage;
    auto* row = new QTreeWidgetItem(
        view, {Q(p.step >= 1 && p.step <= 5 ? kStepNames[p.step] : ""),
               Q(p.name) + (here ? QStringLiteral("  ◀ 你在这里") : QString()),
               QStringLiteral("%1/%2").arg(p.unlocked).arg(p.items), QString::number(p.reached)});
    if (here) {
      QFont bold = row->font(1);
      bold.setBold(true);
      for (int c = 0; c < 4; ++c) row->setFont(c, bold);
    }
  }
  view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  view->header()->setStretchLastSection(false);
  // As tall as its rows: the ladder is short and whole at a glance.
  const int rows = view->topLevelItemCount();
  // Measured only now that the rows exist. Without rows sizeHintForRow gives -1, which the floor
  // of 1 replaces. The frame counts at top and bottom, and the exact height is what allows the
  // scroll bar to be switched off below.
  view->setFixedHeight(view->header()->sizeHint().height() +
                       rows * std::max(1, view->sizeHintForRow(0)) + 2 * view->frameWidth() + 2);
  view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return view;
}

QSpinBox* Box(int lo, int hi, int value, const char* name, QWidget* parent) {
  auto* box = new QSpinBox(parent);
  // The range must be set before the value: a new spin box ends at 99, so a speed of 120 would be
  // cut to that. A value outside the range is moved to the nearest limit, and Target() then
  // returns that limit.
  box->setRange(lo, hi);
  box->setValue(value);
  box->setObjectName(QLatin1String(name));
  return box;
}

}  // namespace

std::string PlaceText(const CourseOverview& overview) {
  std::string items;
  for (const std::string& item : overview.next.inPlay) items += gbk::ToUtf8(item);
  // The lesson named is the one to come: after 4 lessons the text opens with lesson 5 and closes
  // with 4 taken. Items are GBK and are converted one by one, as the rest of the string is UTF-8.
  std::string text = "第 " + std::to_string(overview.lessonsTaken + 1) + " 课：" +
                     std::to_string(overview.next.inPlay.size()) + " 项在练（" + items + "）";
  // Focus and comebacks are mentioned only when the plan has them.
  if (!overview.next.focus.empty()) text += "，重点「" + gbk::ToUtf8(overview.next.focus) + "」";
  if (!overview.next.comebacks.empty()) {
    text += "，回炉 ";
    for (const std::string& item : overview.next.comebacks) text += gbk::ToUtf8(item);
  }
  return text + "。已上 " + std::to_string(overview.lessonsTaken) + " 课。";
}

CourseWindow::CourseWindow(const CourseOverview& overview, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("五笔课程"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  ladder_ = LadderView(overview, this);
  layout->addWidget(ladder_);
  place_ = new QLabel(Q(PlaceText(overview)), this);
  place_->setObjectName(QStringLiteral("coursePlace"));
  place_->setWordWrap(true);
  layout->addWidget(place_);

  // Made without a parent; addLayout below hands it to the dialog's layout, which then owns it.
  auto* targetRow = new QHBoxLayout;
  targetRow->addWidget(new QLabel(QStringLiteral("达标：每分钟"), this));
  speed_ = Box(10, 300, overview.target.charsPerMinute, "courseSpeedBox", this);
  targetRow->addWidget(speed_);
  targetRow->addWidget(new QLabel(QStringLiteral("字，正确率"), this));
  right_ = Box(50, 100, overview.target.rightPercent, "courseRightBox", this);
  targetRow->addWidget(right_);
  targetRow->addWidget(new QLabel(QStringLiteral("%"), this));
  targetRow->addStretch();
  layout->addLayout(targetRow);

  auto* buttons = new QDialogButtonBox(this);
  start_ = buttons->addButton(QStringLiteral("开始"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
  // Makes Enter start the lesson, and the focus set below lets the space bar do the same.
  start_->setDefault(true);
  start_->setAutoDefault(true);
  start_->setFocus();
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  // Comes last, since the height hint has to include all the widgets added above.
  resize(430, sizeHint().height());
}

CourseTarget CourseWindow::Target() const {
  // Filled by position, so the order must match the fields of CourseTarget: speed first, then the
  // share right.
  return {speed_->value(), right_->value()};
}

}  // namespace learn
