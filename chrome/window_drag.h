#pragma once
// dragAnywhere of a frameless window: while on, a left press on the window's background moves
// the window with the mouse. The platform's own window move does it where the platform offers
// one (X11 window managers, Wayland); elsewhere the window follows the pointer itself.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <initializer_list>
#include <vector>

class Timer;

namespace chrome {

class WindowDrag : public QObject {
  Q_OBJECT
 public:
  explicit WindowDrag(QWidget* window) : QObject(window), window_(window) {}

  void SetOn(bool on) { on_ = on; }
  bool On() const { return on_; }

  // A left press on the background, at globalPos on the screen and inWindow in the window:
  // begins a move when dragAnywhere is on. Returns true then.
  bool Press(Qt::MouseButton button, QPointF globalPos, QPointF inWindow);
  // Whether the window follows the pointer itself (no platform move) until the button goes up.
  bool Following() const { return following_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void StopFollowing();

  QPointer<QWidget> window_;
  bool on_ = false;
  bool following_ = false;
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
