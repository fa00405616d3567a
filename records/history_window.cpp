/*
 * Builds a dialog of fixed size from children placed by pixel, then fills it through the record
 * file handle, which it borrows and does not close. Each record line becomes one list item holding
 * both its Unicode text and its GBK bytes; the row delegate draws from the bytes. Emptying goes
 * from the button through a question to ClearHistory, which clears list and file together. The
 * growth chart is reached only through a function handed in from outside.
 */
#include "records/history_window.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "platform/gbk.h"
#include "platform/qt_text.h"
#include "records/history_row_delegate.h"
#include "records/record_file.h"

namespace records {

namespace {

QLabel* AddLabel(QWidget* parent, const QString& text, QRect geometry, const char* name = nullptr) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(geometry);
  if (name) label->setObjectName(name);
  return label;
}

QLabel* AddHeading(QWidget* parent, const QString& text, QRect geometry) {
  QLabel* heading = AddLabel(parent, text, geometry);
  heading->setFrameStyle(QFrame::Panel | QFrame::Raised);
  heading->setAlignment(Qt::AlignCenter);
  return heading;
}

// A filled bar: the column rules between the fields and the frame around the list.
void AddBar(QWidget* parent, QRect geometry, QPalette::ColorRole role) {
  auto* bar = new QWidget(parent);
  bar->setGeometry(geometry);
  bar->setAutoFillBackground(true);
  // The automatic background fill paints with the Window role, so the parent's colour for the
  // wanted role is copied there.
  QPalette palette = bar->palette();
  palette.setColor(QPalette::Window, parent->palette().color(role));
  bar->setPalette(palette);
}

}  // namespace

// ownDialogs_ is declared before dialogs_, so it already exists when the reference falls back to
// it; dialogs passed in must outlive the window. The builders have to run before LoadHistory,
// which writes to the labels and the list they create.
HistoryWindow::HistoryWindow(files::Handle recordFile, const std::string& currentUser,
                             const std::string& registrationDate, QWidget* parent, Dialogs* dialogs)
    : QDialog(parent),
      ownDialogs_(this),
      dialogs_(dialogs ? *dialogs : ownDialogs_),
      recordFile_(recordFile),
      currentUser_(currentUser),
      registrationDate_(registrationDate) {
  setModal(true);
  setFont(HistoryRowDelegate::RowFont());
  setFixedSize(435, 341);
  move(50, 50);
  BuildCaptions();
  BuildHeadings();
  BuildList();
  BuildRulesAndFrame();
  LoadHistory();
}

void HistoryWindow::BuildCaptions() {
  AddLabel(this, "墨梭小子:", {15, 14, 60, 21});
  historyUserLabel_ = AddLabel(this, {}, {75, 14, 93, 21}, "historyUserLabel");
  AddLabel(this, "注册日期:", {174, 14, 62, 21});
  historyDateLabel_ = AddLabel(this, {}, {236, 14, 96, 21}, "historyDateLabel");
  clearButton_ = new QPushButton("清空", this);
  clearButton_->setObjectName("clearButton");
  clearButton_->setGeometry(360, 5, 38, 35);
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
  // this one.
  clearButton_->setAutoDefault(false);
  connect(clearButton_, &QPushButton::clicked, this, &HistoryWindow::ClearRequested);
  // Below the list's frame, so the rest of the window stays where it was.
  growthButton_ = new QPushButton("成长曲线", this);
  growthButton_->setObjectName("growthButton");
  growthButton_->setGeometry(326, 309, 90, 26);
  growthButton_->setAutoDefault(false);
  growthButton_->setEnabled(false);
  connect(growthButton_, &QPushButton::clicked, this, &HistoryWindow::ShowGrowth);
}

void HistoryWindow::BuildHeadings() {
  // The empty cell lies under "正确率", so it goes in first and only shows right of it.
  AddHeading(this, {}, {360, 49, 57, 21});
  AddHeading(this, "测试时间", {14, 49, 115, 21});
  AddHeading(this, "类型", {128, 49, 48, 21});
  AddHeading(this, "用时", {175, 49, 62, 21});
  AddHeading(this, "速度", {234, 49, 67, 21});
  AddHeading(this, "字数", {299, 49, 53, 21});
  AddHeading(this, "正确率", {351, 49, 47, 21});
}

void HistoryWindow::BuildList() {
  historyList_ = new QListWidget(this);
  historyList_->setObjectName("historyList");
  historyList_->setGeometry(18, 69, 396, 225);
  // No frame: the list's own x = 0 is the window's x = 18, where the byte grid starts.
  historyList_->setFrameShape(QFrame::NoFrame);
  historyList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  historyList_->setUniformItemSizes(true);
  historyList_->setItemDelegate(new HistoryRowDelegate(historyList_));
}

void HistoryWindow::BuildRulesAndFrame() {
  // Made after the list, so the bars lie on top of it. Each rule stands just right of where a
  // field ends: date and time with their space take 18 bytes and end at 18 + 18 * 6 = 126, before
  // the rule at 128; the last field ends at 18 + 63 * 6 = 396, before the rule at 397.
  for (int x : {128, 175, 234, 299, 351, 397}) AddBar(this, {x, 69, 1, 228}, QPalette::Mid);
  AddBar(this, {14, 69, 4, 228}, QPalette::Dark);
  AddBar(this, {412, 69, 4, 228}, QPalette::Dark);
  AddBar(this, {14, 294, 402, 11}, QPalette::Dark);
}

void HistoryWindow::LoadHistory() {
  historyUserLabel_->setText(ToQString(currentUser_));
  historyDateLabel_->setText(ToQString(registrationDate_));
  setWindowTitle(" 成长经历－－" + ToQString(currentUser_));
  // Emptied first, so a repeated call does not list the lines twice.
  historyList_->clear();
  // The qualifier is needed because the member of the same name hides the free function. A handle
  // of 0 yields no lines.
  for (const std::string& line : records::LoadHistory(recordFile_)) {
    auto* item = new QListWidgetItem(ToQString(line), historyList_);
    item->setData(HistoryRowDelegate::kGbkRole, QByteArray(line.data(), line.size()));
  }
}

void HistoryWindow::SetGrowthOpener(std::function<void(QWidget* over)> open) {
  openGrowth_ = std::move(open);
  // An empty function disables the button again.
  growthButton_->setEnabled(static_cast<bool>(openGrowth_));
}

void HistoryWindow::ShowGrowth() {
  // Callable without the button, so it checks for itself: calling an empty std::function throws.
  if (openGrowth_) openGrowth_(this);
}

void HistoryWindow::ClearRequested() {
  // Every result and its per-test detail would go at one click: ask, and make keeping them the
  // answer that Enter gives.
  if (dialogs_.Message("真的要清空全部成绩记录吗?",
                       message_style::kQuestion | message_style::kSecondButtonDefault,
                       "注意") == Answer::Ok)
    ClearHistory();
}

void HistoryWindow::ClearHistory() {
  historyList_->clear();
  records::ClearHistory(recordFile_);
}

}  // namespace records
