/*
 * Puts up a modal message box or file dialog and returns once the user has answered. Message reads
 * its icon, buttons and default from the bits of style, and OpenFile passes its filter through
 * ToQtFileFilter.
 */
#include "platform/qt_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "platform/gbk.h"

Answer QtDialogs::Message(const std::string& text, int style, const std::string& title) {
  QMessageBox box(parent_);
  box.setText(QString::fromStdString(text));
  // An empty title stays empty where the platform allows it; elsewhere it shows the application
  // name, which the program sets to its own name.
  box.setWindowTitle(QString::fromStdString(title));
  // These four bits hold one number, not flags: 0x30 is a warning, not 0x10 and 0x20 together.
  switch (style & 0xF0) {
    case 0x10:
      box.setIcon(QMessageBox::Critical);
      break;
    case 0x20:
      box.setIcon(QMessageBox::Question);
      break;
    case 0x30:
      box.setIcon(QMessageBox::Warning);
      break;
    case 0x40:
      box.setIcon(QMessageBox::Information);
      break;
    default:
      box.setIcon(QMessageBox::NoIcon);
  }
  if (message_style::HasCancel(style)) {
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
  }
  // A style can ask for the second button without having Cancel; Ok is then the default.
  box.setDefaultButton((style & message_style::kSecondButtonDefault) &&
                               box.button(QMessageBox::Cancel)
                           ? QMessageBox::Cancel
                           : QMessageBox::Ok);
  box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
  if (auto* cancel = box.button(QMessageBox::Cancel)) cancel->setText(QStringLiteral("取消"));
  // Set before exec shows the box, as changing a window flag hides a visible widget.
  if (style & message_style::kForegroundFlag) box.setWindowFlag(Qt::WindowStaysOnTopHint);
  // With Ok alone Qt takes it as the escape button too, so closing such a box also answers Ok.
  return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

QString ToQtFileFilter(const std::string& filter) {
  auto parts = gbk::Split(filter, "|");
  QStringList filters;
  // Goes by pairs of description and patterns; a last part without a partner is dropped, so
  // "A|*.a;*.b|B" gives "A (*.a *.b)".
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
    filters << QString::fromStdString(parts[i]) + " (" +
                   QString::fromStdString(parts[i + 1]).replace(';', ' ') + ")";
  return filters.join(";;");
}

std::optional<std::string> QtDialogs::OpenFile(const std::string& title,
                                               const std::string& filter) {
  QString path = QFileDialog::getOpenFileName(parent_, QString::fromStdString(title), QString(),
                                              ToQtFileFilter(filter));
  // A cancelled dialog gives an empty path, passed on as no value.
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

void QtDialogs::Beep() {
  QApplication::beep();
}
