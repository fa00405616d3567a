/*
 * Runs the two-stage dialog in which a user confirms the password and then edits the profile or
 * deletes the account. Both stages exist from the start, and whether verifyPanel_ is hidden is the
 * only record of the stage, so okButton_ leads to VerifyAndGoOn or ApplyChanges accordingly. The
 * ProfileEditor does the account work, deletion included, before the dialog closes; this code
 * passes it GBK text and shows the outcome. oldPasswordBox_ keeps the confirmed password through
 * the second stage as the value to compare against.
 */
#include "accounts/user_edit_window.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <array>

#include "accounts/gbk_length_validator.h"
#include "accounts/password.h"
#include "accounts/user_store.h"
#include "chrome/button_families.h"
#include "platform/gbk.h"
#include "platform/qt_text.h"
#include "platform/song_face.h"

namespace accounts {

namespace {

QFont CaptionFont() {
  QFont font = SongFont(12);
  return font;
}

QLabel* AddLabel(const QString& text, const QRect& place, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(place);
  return label;
}

QLineEdit* AddEdit(const char* name, const QRect& place, std::size_t maxBytes, bool masked,
                   QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setGeometry(place);
  // The edit is the validator's parent, so both are destroyed together.
  edit->setValidator(new GbkLengthValidator(maxBytes, edit));
  if (masked) {
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
  }
  return edit;
}

}  // namespace

UserEditWindow::UserEditWindow(ProfileEditor& editor, Dialogs& dialogs, MainWindowHooks hooks,
                               QWidget* parent)
    : QDialog(parent), editor_(editor), dialogs_(dialogs), hooks_(std::move(hooks)) {
  setModal(true);
  setWindowTitle(QStringLiteral("修改用户资料"));
  setFont(CaptionFont());
  setFixedSize(184, 131);
  move(50, 50);
  // Without tracking, move events would arrive only while a mouse button is held down.
  setMouseTracking(true);
  // The stage-2 controls go in first: the panel lies over them until the password is confirmed.
  BuildSecondStage();
  BuildVerifyPanel();
  // Must follow BuildSecondStage: the highlighted look reads the palette of newNameCaption_.
  BuildButtons();
  oldPasswordBox_->setFocus();
}

void UserEditWindow::BuildSecondStage() {
  newNameCaption_ = AddLabel(QStringLiteral("新用户名："), {8, 12, 67, 21}, this);
  newNameCaption_->setObjectName(QStringLiteral("newNameCaption"));
  newNameBox_ = AddEdit("newNameBox", {75, 13, 85, 20}, kNameWidth, false, this);
  // Lying under the panel does not keep the Tab key out; being disabled does, until
  // EnterSecondStage.
  newNameBox_->setEnabled(false);
  AddLabel(QStringLiteral("新密码："), {8, 42, 60, 21}, this);
  newPasswordBox_ = AddEdit("newPasswordBox", {70, 44, 96, 20}, kPasswordMaxBytes, true, this);
  newPasswordBox_->setEnabled(false);
}

void UserEditWindow::BuildVerifyPanel() {
  verifyPanel_ = new QFrame(this);
  verifyPanel_->setObjectName(QStringLiteral("verifyPanel"));
  // Covers y 5 to 76, which takes in the second-stage boxes (the lowest ends at y 63) but leaves
  // the buttons at y 80 free for both stages.
  verifyPanel_->setGeometry(0, 5, 184, 72);
  // A child widget is otherwise see-through where it paints nothing, and the controls beneath
  // would show.
  verifyPanel_->setAutoFillBackground(true);
  AddLabel(QStringLiteral("密码："), {8, 8, 45, 21}, verifyPanel_);
  oldPasswordBox_ =
      AddEdit("oldPasswordBox", {55, 9, 106, 19}, kPasswordMaxBytes, true, verifyPanel_);
  AddLabel(QStringLiteral("操作："), {8, 33, 45, 21}, verifyPanel_);
  operationList_ = new QListWidget(verifyPanel_);
  operationList_->setObjectName(QStringLiteral("operationList"));
  operationList_->setGeometry(57, 34, 104, 34);
  // The order matters: VerifyAndGoOn takes row 1 as the deletion.
  for (const QString& text : {QStringLiteral("修改用户资料"), QStringLiteral("注销用户")}) {
    auto* item = new QListWidgetItem(text, operationList_);
    item->setSizeHint(QSize(100, 15));  // both rows whole in the list's 34 pixels
  }
  operationList_->setSelectionMode(QAbstractItemView::SingleSelection);
  operationList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  operationList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  operationList_->setCurrentRow(0);
}

void UserEditWindow::BuildButtons() {
  auto make = [this](const QString& caption, const QRect& place, const char* name) {
    auto* button = new LabelButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    // Highlighted: the colours of the caption beside the name box.
    const QPalette captionColours = newNameCaption_->palette();
    button->SetLooks(
        chrome::ProfileButtonNormalLook(),
        chrome::ProfileButtonHighlightedLook(captionColours.color(QPalette::WindowText),
                                             captionColours.color(QPalette::Window)));
    connect(button, &LabelButton::hovered, this, [this, button] { HighlightButton(button); });
    return button;
  };
  okButton_ = make(QStringLiteral("确定"), {78, 80, 42, 21}, "okButton");
  closeButton_ = make(QStringLiteral("关闭"), {126, 80, 42, 21}, "closeButton");
  // "确定" keeps its violet design colour until the pointer first crosses the window.
  okButton_->SetInitialLook(chrome::ProfileOkDesignLook());
  connect(okButton_, &LabelButton::released, this, &UserEditWindow::ApplyUserEdit);
  // reject() makes exec() return 0, which the caller can tell from kAccountDeleted, 2.
  connect(closeButton_, &LabelButton::released, this, &QDialog::reject);
}

void UserEditWindow::HighlightButton(LabelButton* button) {
  chrome::ProfileHover(std::array{okButton_, closeButton_}, button);
}

// The pointer over the window itself gives both buttons their own colours back. A move over a
// button climbs here too once the button has ignored it: that one is not the window's.
void UserEditWindow::mouseMoveEvent(QMouseEvent* event) {
  // Null over the bare window, or a label or box: all of these count as off the buttons.
  QWidget* under = childAt(event->position().toPoint());
  if (under != okButton_ && under != closeButton_)
    chrome::ProfileHover(std::array{okButton_, closeButton_}, nullptr);
  QDialog::mouseMoveEvent(event);
}

bool UserEditWindow::InSecondStage() const {
  // isHidden() rather than !isVisible(): before the dialog is shown the panel is not visible
  // either, yet it has not been hidden, and the first stage still applies.
  return verifyPanel_->isHidden();
}

void UserEditWindow::ApplyUserEdit() {
  if (InSecondStage())
    ApplyChanges();
  else
    VerifyAndGoOn();
}

void UserEditWindow::VerifyAndGoOn() {
  // Also fails when the store's current record is not this user's, with the same message. Nothing
  // has changed by then, so the user can simply try again.
  if (!editor_.PasswordMatches(ToGbk(oldPasswordBox_->text()))) {
    dialogs_.Message("旧密码有误!", message_style::kError, "注意:");
    return;
  }
  if (operationList_->item(1)->isSelected())
    ConfirmDeletion();
  else
    EnterSecondStage();
}

void UserEditWindow::ConfirmDeletion() {
  // A test must not end, and write its result, while the question is open.
  const bool running = hooks_.testRunning && hooks_.testRunning();
  // Held only if a test was running, and the same flag guards each restart below, so declining
  // with no test under way does not start a timer.
  if (running && hooks_.setTestTimer) hooks_.setTestTimer(false);
  if (dialogs_.Message("你真的要退出江湖吗?", message_style::kQuestion, "注意") != Answer::Ok) {
    if (running && hooks_.setTestTimer) hooks_.setTestTimer(true);
    return;
  }
  // Done before the main window goes: a store that refuses leaves the user logged in, as before.
  if (!editor_.DeleteAccount()) {
    dialogs_.Message(" ☆ 删除用户失败!", message_style::kInformation, "");
    if (running && hooks_.setTestTimer) hooks_.setTestTimer(true);
    return;
  }
  // The account is gone by now, so the timer is not started again on this path.
  hide();
  done(kAccountDeleted);
}

void UserEditWindow::EnterSecondStage() {
  // Disabled but not cleared: ApplyChanges still reads the confirmed password from it.
  oldPasswordBox_->setEnabled(false);
  newNameBox_->setEnabled(true);
  newPasswordBox_->setEnabled(true);
  // Both boxes start with the present values, so one left untouched counts as no change: Apply
  // renames only when the name differs and writes a password only when it differs from the old
  // one.
  newNameBox_->setText(ToQString(editor_.CurrentUser()));
  newPasswordBox_->setText(oldPasswordBox_->text());
  okButton_->setText(QStringLiteral("修改"));
  verifyPanel_->hide();
  newNameBox_->setFocus();
}

// Can run several times in one visit, as the window stays open after each press. Name and password
// are handled independently: with a taken name and a new password, the rename is turned down, the
// password is still written, and the message has a line for each.
void UserEditWindow::ApplyChanges() {
  const ProfileChange change = editor_.Apply(
      ToGbk(newNameBox_->text()), ToGbk(newPasswordBox_->text()), ToGbk(oldPasswordBox_->text()));
  // A name of nothing but spaces counts as empty too, since Apply trims it first.
  if (change.incomplete) {
    dialogs_.Message("请输入完整!", message_style::kOk, "");
    return;
  }
  // The greeting clears the typed text, so it is left out while a test is running.
  if (change.renamed && !(hooks_.testRunning && hooks_.testRunning()) && hooks_.showGreeting)
    hooks_.showGreeting();
  // Later changes in this visit compare against the password now stored.
  if (change.passwordWritten) oldPasswordBox_->setText(newPasswordBox_->text());
  // Empty when neither value differed: pressing the button on untouched boxes shows nothing.
  if (!change.message.empty()) dialogs_.Message(change.message, message_style::kInformation, "");
}

}  // namespace accounts
