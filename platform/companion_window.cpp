#include "platform/companion_window.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace companion {

namespace {

// Long enough for a window manager to answer a placement on a loaded machine.
constexpr int kSettleMs = 250;

bool Covers(QRect place, const std::vector<QRect>& keepClear) {
  for (const QRect& r : keepClear)
    if (place.intersects(r)) return true;
  return false;
}

QRect KeptOn(QRect place, QRect screen) {
  place.moveLeft(std::clamp(place.left(), screen.left(), screen.right() + 1 - place.width()));
  place.moveTop(std::clamp(place.top(), screen.top(), screen.bottom() + 1 - place.height()));
  return place;
}

// Set once a window manager has placed a companion by itself and kept it from moving: from then
// on companions are ordinary windows, which it puts where they ask.
bool showOrdinary = false;

// How far the toolkit's idea of where window's client area stands is from the X server's: nothing
// but under a window manager that moves frames without telling their clients.
QPoint PlaceError(const QWidget* window) {
  // Other platforms (offscreen) may answer for X11 too, without a connection of their own.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return {};
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  const WId id = window->internalWinId();
  if (!connection || !id || !window->isVisible()) return {};
  const auto xid = static_cast<xcb_window_t>(id);
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, xid), nullptr);
  if (!geometry) return {};
  xcb_translate_coordinates_reply_t* onRoot = xcb_translate_coordinates_reply(
      connection, xcb_translate_coordinates(connection, xid, geometry->root, 0, 0), nullptr);
  std::free(geometry);
  if (!onRoot) return {};
  const QPoint real = QPoint(onRoot->dst_x, onRoot->dst_y) / window->devicePixelRatioF();
  std::free(onRoot);
  return real - window->geometry().topLeft();
}

// A companion being settled after it was shown: its dock and what it must not cover.
struct Settling {
  QPointer<QWidget> window;
  std::function<QPoint()> dock;
  std::function<std::vector<QRect>()> keepClear;

  bool Covering() const {
    return window && window->isVisible() && window->parentWidget() &&
           Covers(ScreenFrame(window), keepClear());
  }
};

void ReportCovering(const Settling& s) {
  if (s.Covering())
    std::fprintf(stderr, "mosuo: the window manager keeps \"%s\" over the main window\n",
                 qPrintable(s.window->windowTitle()));
}

// Shown anew as an ordinary window at its dock place, or clear of the controls where that place
// covers them.
void ShowAnew(const Settling& s) {
  QWidget* window = s.window;
  QWidget* owner = window->parentWidget();
  window->hide();
  PrepareShow(window);
  const QRect docked(s.dock(), window->frameGeometry().size());
  const QRect place =
      ClearPlace(docked, ScreenFrame(owner), s.keepClear(), owner->screen()->availableGeometry());
  MoveFrameTo(window, place.topLeft());
  window->show();
  QTimer::singleShot(2 * kSettleMs, window, [s] { ReportCovering(s); });
}

// Moved clear of the controls, it may still cover them: the window manager neither put it where
// asked nor let it move.
void AfterMove(const Settling& s, QPoint asked) {
  if (!s.Covering() || ScreenFrame(s.window).topLeft() == asked) return;
  showOrdinary = true;
  ShowAnew(s);
}

void MoveClear(const Settling& s) {
  if (!s.Covering()) return;
  QWidget* owner = s.window->parentWidget();
  const QRect landed = ScreenFrame(s.window);
  const QRect place =
      ClearPlace(landed, ScreenFrame(owner), s.keepClear(), owner->screen()->availableGeometry());
  if (place == landed) return;  // nowhere clear
  MoveFrameTo(s.window, place.topLeft());
  QTimer::singleShot(kSettleMs, s.window, [s, place] { AfterMove(s, place.topLeft()); });
}

}  // namespace

KeysToTarget::KeysToTarget(QWidget* window, std::function<QWidget*()> target)
    : QObject(window), window_(window), target_(std::move(target)) {
  Watch(window);
}

void KeysToTarget::Watch(QObject* object) {
  object->installEventFilter(this);
  for (QObject* child : object->children())
    if (child->isWidgetType()) Watch(child);
}

bool KeysToTarget::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ChildAdded: {
      QObject* child = static_cast<QChildEvent*>(event)->child();
      if (child->isWidgetType()) Watch(child);
      break;
    }
    case QEvent::MouseButtonPress:
      userChose_ = true;
      break;
    case QEvent::WindowDeactivate:
      if (watched == window_) userChose_ = false;  // the user has gone back to the test
      break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      QWidget* target = userChose_ ? nullptr : target_();
      if (!target || !target->isEnabled()) break;
      QWidget* main = target->window();
      if (event->type() == QEvent::KeyPress && !main->isActiveWindow()) main->activateWindow();
      target->setFocus();
      std::unique_ptr<QEvent> copy(event->clone());
      QApplication::sendEvent(target, copy.get());
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

QRect ClearPlace(QRect landed, QRect owner, const std::vector<QRect>& keepClear, QRect screen) {
  if (!Covers(landed, keepClear)) return landed;
  const QSize size = landed.size();
  const QRect candidates[] = {
      QRect(QPoint(owner.right() + 1, landed.top()), size),
      QRect(QPoint(owner.left() - size.width(), landed.top()), size),
      QRect(QPoint(landed.left(), owner.bottom() + 1), size),
      QRect(QPoint(landed.left(), owner.top() - size.height()), size),
  };
  for (const QRect& c : candidates) {
    const QRect kept = KeptOn(c, screen);
    if (!Covers(kept, keepClear)) return kept;
  }
  return landed;
}

void SettleAfterShow(QWidget* window, std::function<QPoint()> dock,
                     std::function<std::vector<QRect>()> keepClear) {
  const Settling s{window, std::move(dock), std::move(keepClear)};
  QTimer::singleShot(kSettleMs, window, [s] {
    if (!s.window || !s.window->isVisible()) return;
    // Framed by now: the place asked before showing may have counted without the frame.
    s.dock();
    // The window manager may ignore the request: kept clear of the controls all the same.
    QTimer::singleShot(kSettleMs, s.window, [s] { MoveClear(s); });
  });
}

void PrepareShow(QWidget* window) {
  if (!showOrdinary || window->isVisible()) return;
  if (window->windowType() != Qt::Window)
    window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
  // A window manager that placed the window once may take its old place for the place asked.
  if (QWindow* native = window->windowHandle()) native->destroy();
}

QRect ScreenFrame(const QWidget* window) {
  return window->frameGeometry().translated(PlaceError(window));
}

QRect ScreenClient(const QWidget* window) {
  return window->geometry().translated(PlaceError(window));
}

void MoveFrameTo(QWidget* window, QPoint place) {
  // Shown anew, it has no frame yet but the toolkit may still count the old one's: the window is
  // made where its frame is to stand, and the window manager frames it from there.
  if (showOrdinary && !window->isVisible() && window->windowType() == Qt::Window)
    return window->setGeometry(QRect(place, window->size()));
  window->move(place - PlaceError(window));
}

bool OnOwnerSurface() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void AttachToOwnerSurface(QWidget* window) {
  QWidget* owner = window->parentWidget();
  if (!owner || !OnOwnerSurface()) return;
  owner->winId();  // the owner's native window, made now if it is not shown yet
  window->winId();
  QWindow* surface = owner->windowHandle();
  if (window->windowHandle()->parent() != surface) window->windowHandle()->setParent(surface);
}

QPoint BesideOwner(QRect ownerFrame, QRect ownerClient, int top) {
  return QPoint(ownerFrame.right() + 1, ownerFrame.top() + top) - ownerClient.topLeft();
}

QPoint BelowOwner(QRect ownerFrame, QRect ownerClient) {
  return QPoint(ownerFrame.left(), ownerFrame.bottom() + 1) - ownerClient.topLeft();
}

std::vector<QRect> VisibleRects(std::initializer_list<const QWidget*> widgets) {
  std::vector<QRect> rects;
  for (const QWidget* w : widgets)
    if (w && w->isVisible())
      rects.emplace_back(w->mapToGlobal(QPoint(0, 0)) + PlaceError(w->window()), w->size());
  return rects;
}

}  // namespace companion
