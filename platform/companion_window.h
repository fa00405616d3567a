#pragma once
// Small windows that stand beside the main window (the code lookup window and its kind): a
// running test never loses a key to them, and they never cover the main window's controls, also
// where the window system activates them or places them by itself.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <vector>

namespace companion {

// While target() answers a widget (a test runs), the keys that reach window or any widget in it
// go to that widget, whose window is activated: a window system that handed the keyboard to the
// companion loses no key of the test. A mouse press in the companion (or UserChose) is the user
// choosing it: its keys stay its own until it loses the activation or Resume() (the next test).
class KeysToTarget : public QObject {
  Q_OBJECT
 public:
  KeysToTarget(QWidget* window, std::function<QWidget*()> target);

  void Resume() { userChose_ = false; }
  void UserChose() { userChose_ = true; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Watch(QObject* object);

  QPointer<QWidget> window_;
  std::function<QWidget*()> target_;
  bool userChose_ = false;
};

// Where a companion that landed at `landed` (its frame, on the screen) goes so that it covers
// none of keepClear: where it is when it covers none; else right of `owner`, left of it, below
// it, above it (tops and lefts kept on `screen`), the first that covers none; else where it is.
QRect ClearPlace(QRect landed, QRect owner, const std::vector<QRect>& keepClear, QRect screen);

// Called once the companion is shown: once it is framed, dock() asks for its place again (with the
// frame's real size) and returns that place (its frame's corner); where the window system put it
// elsewhere all the same and it covers any of keepClear(), it moves clear of them.
void SettleAfterShow(QWidget* window, std::function<QPoint()> dock,
                     std::function<std::vector<QRect>()> keepClear);

// The screen rectangles of those widgets that are visible.
std::vector<QRect> VisibleRects(std::initializer_list<const QWidget*> widgets);

}  // namespace companion
