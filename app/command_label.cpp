/*
 * A label that swaps its colours as the pointer enters and leaves, and reports a left click when
 * the button comes up.
 */
#include "app/command_label.h"

#include <QMouseEvent>

CommandLabel::CommandLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
  setAlignment(Qt::AlignCenter);
  setAutoFillBackground(true);
  setStyleSheet("QLabel { color: #000080; background: #dde8f5; border: 1px solid #7f9db9; }");
}

void CommandLabel::mouseReleaseEvent(QMouseEvent* event) {
  // Qt sends the release to the widget that took the press, even with the pointer elsewhere, so
  // dragging off the label cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit released();
  QLabel::mouseReleaseEvent(event);
}

void CommandLabel::enterEvent(QEnterEvent*) {
  setStyleSheet("QLabel { color: #ffffff; background: #000080; border: 1px solid #7f9db9; }");
}

void CommandLabel::leaveEvent(QEvent*) {
  // Must match the constructor's sheet, or the label would look different after the pointer's
  // first visit.
  setStyleSheet("QLabel { color: #000080; background: #dde8f5; border: 1px solid #7f9db9; }");
}
