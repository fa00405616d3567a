#include "chrome/window_drag.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

#include "platform/timer.h"

namespace chrome {

bool WindowDrag::Press(Qt::MouseButton button, QPointF globalPos, QPointF inWindow) {
  if (!on_ || button != Qt::LeftButton || !window_) return false;
  // The press tells where the window is. Just after the window manager placed a new window the
  // toolkit may still believe it elsewhere, and a move started from that belief would jump by
  // the difference: tell the toolkit first (the window stays where it is).
  const QPoint at = (globalPos - inWindow).toPoint();
  QWindow* handle = window_->windowHandle();
  if (handle && handle->position() != at) handle->setPosition(at);
  if (handle && handle->startSystemMove()) return true;
  // No move of the platform's own (no window manager, or an offscreen test): follow the pointer.
  following_ = true;
  // move() places the frame: the grabbed point is measured from the frame's corner.
  grabOffset_ = inWindow.toPoint() + window_->geometry().topLeft() - window_->pos();
  qApp->installEventFilter(this);
  return true;
}

bool WindowDrag::eventFilter(QObject* watched, QEvent* event) {
  if (!following_ || !window_) return QObject::eventFilter(watched, event);
  if (event->type() == QEvent::MouseMove) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->buttons() & Qt::LeftButton)
      window_->move(mouse->globalPosition().toPoint() - grabOffset_);
    else
      StopFollowing();
  } else if (event->type() == QEvent::MouseButtonRelease) {
    StopFollowing();
  }
  return QObject::eventFilter(watched, event);
}

void WindowDrag::StopFollowing() {
  following_ = false;
  qApp->removeEventFilter(this);
}

SleepWhileHidden::SleepWhileHidden(QWidget* window, std::initializer_list<::Timer*> timers)
    : QObject(window), timers_(timers.begin(), timers.end()) {
  window->installEventFilter(this);
  Sleep(!window->isVisible());
}

bool SleepWhileHidden::eventFilter(QObject* watched, QEvent* event) {
  auto* window = static_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::Hide:
      Sleep(true);
      break;
    case QEvent::Show:
      Sleep(false);
      break;
    case QEvent::WindowStateChange:
      Sleep(window->isMinimized() || !window->isVisible());
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void SleepWhileHidden::Sleep(bool asleep) {
  for (const QPointer<::Timer>& timer : timers_) {
    if (timer) timer->SetAsleep(asleep);
  }
}

}  // namespace chrome
