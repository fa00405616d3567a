#pragma once
// dragAnywhere of a frameless window: while on, a left press on the window's background moves
// the window with the mouse once the pointer has travelled a few pixels with the button held; a
// press and release in place (a touchpad's tap) leaves the window alone. The platform's own
// window move does it where the platform offers one (X11 window managers, Wayland); elsewhere
// the window follows the pointer itself.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <vector>

class QWindow;
class Timer;

namespace chrome {

class WindowDrag : public QObject {
  Q_OBJECT
 public:
  // systemMove starts the platform's own move of a window and says whether it did; by default
  // QWindow::startSystemMove.
  using SystemMove = std::function<bool(QWindow*)>;
  explicit WindowDrag(QWidget* window, SystemMove systemMove = {});

  void SetOn(bool on) { on_ = on; }
  bool On() const { return on_; }

  // A left press on the background, at globalPos on the screen and inWindow in the window:
  // arms a move when dragAnywhere is on. Returns true then (the press is taken).
  bool Press(Qt::MouseButton button, QPointF globalPos, QPointF inWindow);
  // Whether the window follows the pointer itself (no platform move) until the button goes up.
  bool Following() const { return following_; }
  // Whether a press waits for the pointer to travel before it moves the window.
  bool Armed() const { return armed_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Watch(bool on);
  void BeginMove(QPoint globalPos);
  void Stop();

  QPointer<QWidget> window_;
  SystemMove systemMove_;
  bool on_ = false;
  bool armed_ = false;
  bool following_ = false;
  QPoint pressedAt_;  // on the screen
  QPoint inWindow_;   // the grabbed point, in the window
  QPoint grabOffset_;
};

// Timers that tick only while their window is shown: hidden or minimised, it costs nothing.
class SleepWhileHidden : public QObject {
  Q_OBJECT
 public:
  SleepWhileHidden(QWidget* window, std::initializer_list<::Timer*> timers);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Sleep(bool asleep);
  // The window outlives its timers when it is closed on its way out: a gone timer is skipped.
  std::vector<QPointer<::Timer>> timers_;
};

}  // namespace chrome
