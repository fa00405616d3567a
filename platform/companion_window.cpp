#include "platform/companion_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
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
  QPointer<QWidget> alive(window);
  auto clear = [alive, keepClear] {
    if (!alive || !alive->isVisible()) return;
    QWidget* owner = alive->parentWidget();
    if (!owner) return;
    const QRect landed = alive->frameGeometry();
    const QRect place = ClearPlace(landed, owner->frameGeometry(), keepClear(),
                                   owner->screen()->availableGeometry());
    if (place != landed) alive->move(place.topLeft());
  };
  QTimer::singleShot(kSettleMs, window, [alive, dock, clear] {
    if (!alive || !alive->isVisible()) return;
    // Framed by now: the place asked before showing may have counted without the frame.
    const QPoint wanted = dock();
    if (alive->frameGeometry().topLeft() == wanted) return clear();
    // The window manager may ignore the request: kept clear of the controls all the same.
    QTimer::singleShot(kSettleMs, alive, clear);
  });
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
    if (w && w->isVisible()) rects.emplace_back(w->mapToGlobal(QPoint(0, 0)), w->size());
  return rects;
}

}  // namespace companion
