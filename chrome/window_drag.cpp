#include "chrome/window_drag.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

#include "platform/timer.h"

namespace chrome {

WindowDrag::WindowDrag(QWidget* window, SystemMove systemMove)
    : QObject(window), window_(window), systemMove_(std::move(systemMove)) {
  if (!systemMove_) systemMove_ = [](QWindow* handle) { return handle->startSystemMove(); };
}

bool WindowDrag::Press(Qt::MouseButton button, QPointF globalPos, QPointF inWindow) {
  if (!on_ || button != Qt::LeftButton || !window_) return false;
  // The move waits for the pointer to travel: a tap (press and release in one instant, as a
  // touchpad sends it) must not hand the window to a move that no release will ever end.
  Stop();
  armed_ = true;
  pressedAt_ = globalPos.toPoint();
  inWindow_ = inWindow.toPoint();
  Watch(true);
  return true;
}

void WindowDrag::BeginMove(QPoint globalPos) {
  armed_ = false;
  // The press tells where the window is. Just after the window manager placed a new window the
  // toolkit may still believe it elsewhere, and a move started from that belief would jump by
  // the difference: tell the toolkit first. The pointer has travelled since the press: the window
  // catches up, so the grabbed point stays under the pointer.
  const QPoint at = globalPos - inWindow_;
  QWindow* handle = window_->windowHandle();
  if (handle && handle->position() != at) handle->setPosition(at);
  if (handle && systemMove_(handle)) {
    Watch(false);
    return;
  }
  // No move of the platform's own (no window manager, or an offscreen test): follow the pointer.
  following_ = true;
  // move() places the frame: the grabbed point is measured from the frame's corner.
  grabOffset_ = inWindow_ + window_->geometry().topLeft() - window_->pos();
  window_->move(globalPos - grabOffset_);
}

bool WindowDrag::eventFilter(QObject* watched, QEvent* event) {
  if (!window_ || !(armed_ || following_)) return QObject::eventFilter(watched, event);
  if (event->type() == QEvent::MouseMove) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    if (!(mouse->buttons() & Qt::LeftButton))
      Stop();  // the release went elsewhere (another window, a grab): nothing more to move
    else if (following_)
      window_->move(global - grabOffset_);
    else if ((global - pressedAt_).manhattanLength() >= QApplication::startDragDistance())
      BeginMove(global);
  } else if (event->type() == QEvent::MouseButtonRelease) {
    Stop();
  }
  return QObject::eventFilter(watched, event);
}

void WindowDrag::Watch(bool on) {
  if (on)
    qApp->installEventFilter(this);
  else
    qApp->removeEventFilter(this);
}

void WindowDrag::Stop() {
  armed_ = false;
  following_ = false;
  Watch(false);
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
