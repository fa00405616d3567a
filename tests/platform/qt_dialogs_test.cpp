// The real message boxes: the icon, the buttons, the title, and the answer that Enter gives.

#include "platform/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

struct Seen {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QString title;
  QString defaultCaption;
};

// Shows the message, looks at the box and presses Enter in it.
Answer AskAndPressEnter(int style, const std::string& title, Seen& seen) {
  QtDialogs dialogs;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    seen = {box->icon(), box->standardButtons(), box->windowTitle(),
            box->defaultButton() ? box->defaultButton()->text() : QString()};
    QTest::keyClick(box, Qt::Key_Return);
  });
  // A guard against a box that does not close: Esc, so the test goes on and fails.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] {
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  guard.start(3000);
  return dialogs.Message("text", style, title);
}

TEST(QtDialogsTest, StyleGivesIconButtonsAndTheAnswerOfEnter) {
  const auto okCancel = QMessageBox::Ok | QMessageBox::Cancel;
  const struct {
    int style;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    const char* defaultCaption;
    Answer enter;
  } cases[] = {
      {message_style::kOk, QMessageBox::NoIcon, QMessageBox::Ok, "确定", Answer::Ok},
      {message_style::kError, QMessageBox::Critical, QMessageBox::Ok, "确定", Answer::Ok},
      {message_style::kWarning, QMessageBox::Warning, QMessageBox::Ok, "确定", Answer::Ok},
      {message_style::kQuestion, QMessageBox::Question, okCancel, "确定", Answer::Ok},
      {message_style::kInformationOkCancel, QMessageBox::Information, okCancel, "确定", Answer::Ok},
      {message_style::kQuestion | message_style::kSecondButtonDefault, QMessageBox::Question,
       okCancel, "取消", Answer::Cancel},
      // Without a second button the first stays the default.
      {message_style::kWarning | message_style::kSecondButtonDefault, QMessageBox::Warning,
       QMessageBox::Ok, "确定", Answer::Ok},
  };
  for (const auto& c : cases) {
    Seen seen;
    EXPECT_EQ(AskAndPressEnter(c.style, "注意", seen), c.enter) << c.style;
    EXPECT_EQ(seen.icon, c.icon) << c.style;
    EXPECT_EQ(seen.buttons, c.buttons) << c.style;
    EXPECT_EQ(seen.title.toStdString(), "注意") << c.style;
    EXPECT_EQ(seen.defaultCaption.toStdString(), c.defaultCaption) << c.style;
  }
}

}  // namespace
