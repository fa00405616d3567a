#pragma once
// Notes every menu that opens anywhere in the program, and closes it again at once, so that a
// menu run with exec() returns without a user.

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QTimer>
#include <vector>

class MenuWatcher : public QObject {
 public:
  MenuWatcher() { QApplication::instance()->installEventFilter(this); }
  ~MenuWatcher() override { QApplication::instance()->removeEventFilter(this); }

  std::vector<QMenu*> opened;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* menu = qobject_cast<QMenu*>(watched);
    if (menu && event->type() == QEvent::Show) {
      opened.push_back(menu);
      QTimer::singleShot(0, menu, &QMenu::close);
    }
    return false;
  }
};
