#include "app/menu_triggers.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QShortcut>
#include <QWidget>

MenuTriggers::MenuTriggers(QWidget* window, QVector<QWidget*> controls, PopUp popUp)
    : QObject(window), window_(window), controls_(std::move(controls)), popUp_(std::move(popUp)) {
  window_->installEventFilter(this);
  for (QWidget* control : controls_) {
    // An edit box brings its own menu; its requests climb to the window instead.
    control->setContextMenuPolicy(Qt::NoContextMenu);
    control->installEventFilter(this);
  }
  // Not every platform turns Shift+F10 into a menu request; taken here, it is one on all of them.
  auto* shiftF10 = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), window_);
  shiftF10->setContext(Qt::WindowShortcut);
  connect(shiftF10, &QShortcut::activated, this, &MenuTriggers::PopUpAtFocus);
}

QPoint MenuTriggers::FocusPoint(QWidget* window) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus || focus->window() != window) focus = window;
  const QRect cursor = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  return focus->mapToGlobal(cursor.isValid() ? cursor.center() : focus->rect().center());
}

void MenuTriggers::PopUpAtFocus() {
  popUp_(FocusPoint(window_));
}

bool MenuTriggers::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ContextMenu:
      // The pointer's request comes with the button press on some platforms: the menu opens on
      // the release instead. The keyboard's (menu key) opens it now, at the focus.
      if (static_cast<QContextMenuEvent*>(event)->reason() != QContextMenuEvent::Mouse)
        PopUpAtFocus();
      event->accept();
      return true;
    case QEvent::MouseButtonRelease:
      return RightButtonReleased(watched, event);
    default:
      return false;
  }
}

bool MenuTriggers::RightButtonReleased(QObject* watched, QEvent* event) {
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::RightButton) return false;
  // A release over any other control climbs to the window once that control has let it go: the
  // window opens the menu only for a release over itself.
  if (watched == window_ && window_->childAt(mouse->position().toPoint())) return false;
  popUp_(mouse->globalPosition().toPoint());
  return true;
}
