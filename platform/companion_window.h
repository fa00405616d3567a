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
// elsewhere all the same and it covers any of keepClear(), it moves clear of them. Where the
// window manager lets it neither land where asked nor move (it places tool windows by itself), it
// is shown anew as an ordinary window, which window managers put where it asks; so are all
// companions shown after that (PrepareShow).
void SettleAfterShow(QWidget* window, std::function<QPoint()> dock,
                     std::function<std::vector<QRect>()> keepClear);

// Called before a companion is shown: where companions are shown as ordinary windows (above), it
// becomes one, with a new native window, so that the place it asks for before showing counts.
void PrepareShow(QWidget* window);

// Where the window system really put top-level window's frame and client area on the screen. On
// X11 the server is asked: a window manager that moves a frame without telling the client (no
// synthetic ConfigureNotify) leaves the toolkit believing the window stands where it was made.
QRect ScreenFrame(const QWidget* window);
QRect ScreenClient(const QWidget* window);
// Asks for top-level window's frame to stand at place, a place on the screen as above.
void MoveFrameTo(QWidget* window, QPoint place);

// On native Wayland a window can neither read nor set its place, and a shell may activate a
// transient child in its owner's place. There a companion is no window of its own but a child of
// its owner's surface: it stands where it is put beside the owner, moves with it, and takes the
// keyboard only when clicked. Elsewhere it stays a window of its own, docked as above.
bool OnOwnerSurface();

// Makes window (a top-level widget of owner) a child of owner's native window, where
// OnOwnerSurface() holds; its next show() shows it there. Again after the owner was made anew.
void AttachToOwnerSurface(QWidget* window);

// Where a child of the owner's surface stands, in the owner's coordinates (its frame and client
// area in any one coordinate system): right of the frame, `top` below the frame's top; or below
// the frame, at its left.
QPoint BesideOwner(QRect ownerFrame, QRect ownerClient, int top);
QPoint BelowOwner(QRect ownerFrame, QRect ownerClient);

// The screen rectangles of those widgets that are visible, as the window system has them.
std::vector<QRect> VisibleRects(std::initializer_list<const QWidget*> widgets);

}  // namespace companion
