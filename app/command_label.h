#pragma once
// A caption that acts as a button when the left mouse button is released over it.

#include <QLabel>

class CommandLabel : public QLabel {
  Q_OBJECT
 public:
  CommandLabel(const QString& caption, QWidget* parent);

 signals:
  void released();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;
};
