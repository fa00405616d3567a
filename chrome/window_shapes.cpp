#include "chrome/window_shapes.h"

#include <xcb/shape.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <QBitmap>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

xcb_connection_t* XConnection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

bool XServerHasShapes(xcb_connection_t* connection) {
  const xcb_query_extension_reply_t* shape = xcb_get_extension_data(connection, &xcb_shape_id);
  return shape && shape->present;
}

// The screen the program runs on, as the display's name gives it.
int ScreenNumber() {
  int screen = 0;
  char* host = nullptr;
  int display = 0;
  if (xcb_parse_display(nullptr, &host, &display, &screen) == 0) screen = 0;
  std::free(host);
  return screen;
}

// The compositing manager's selection for that screen.
xcb_atom_t CompositorSelection(xcb_connection_t* connection) {
  const std::string name = "_NET_WM_CM_S" + std::to_string(ScreenNumber());
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.c_str());
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

xcb_window_t RootOf(xcb_connection_t* connection) {
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = ScreenNumber(); it.rem && i > 0; --i) xcb_screen_next(&it);
  return it.rem ? it.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

}  // namespace

bool WindowShapesWork() {
  static const bool works = [] {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
      xcb_connection_t* connection = XConnection();
      return connection && XServerHasShapes(connection);
    }
    // Wayland has no shapes; the other platforms (offscreen, for tests) keep the mask.
    return !platform.startsWith(QLatin1String("wayland"));
  }();
  return works;
}

bool CompositorRuns() {
  xcb_connection_t* connection = XConnection();
  if (!connection) return false;
  static const xcb_atom_t selection = CompositorSelection(connection);
  if (selection == XCB_ATOM_NONE) return false;
  xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
      connection, xcb_get_selection_owner(connection, selection), nullptr);
  const bool owned = reply && reply->owner != XCB_WINDOW_NONE;
  std::free(reply);
  return owned;
}

OutlineWay ChooseOutlineWay(bool shapesWork, bool compositing) {
  if (!shapesWork) return OutlineWay::Drawn;
  return compositing ? OutlineWay::Blended : OutlineWay::Mask;
}

QPixmap CutToOutline(const QPixmap& picture, const QBitmap& outline, QPoint at) {
  QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // A bitmap's color1, the part kept, shows as black.
  const QImage kept = outline.toImage().convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QPoint p(x + at.x(), y + at.y());
      const bool inside = kept.rect().contains(p) && qGray(kept.pixel(p)) < 128;
      if (!inside) row[x] = 0;
    }
  }
  return QPixmap::fromImage(image);
}

void SetInputShape(QWidget* window, const QRegion& region) {
  xcb_connection_t* connection = XConnection();
  // The native window as it is, made or not: asked while it is being made, it is already there.
  const auto target = static_cast<xcb_window_t>(window->internalWinId());
  if (!connection || !XServerHasShapes(connection) || target == XCB_WINDOW_NONE) return;
  if (region.isEmpty()) {
    xcb_shape_mask(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, target, 0, 0, XCB_NONE);
  } else {
    // In device pixels; a window pixel cut in two at a fractional ratio counts as inside.
    const qreal ratio = window->devicePixelRatioF();
    std::vector<xcb_rectangle_t> rects;
    for (const QRect& r : region) {
      const int left = static_cast<int>(std::floor(r.left() * ratio));
      const int top = static_cast<int>(std::floor(r.top() * ratio));
      const int right = static_cast<int>(std::ceil((r.right() + 1) * ratio));
      const int bottom = static_cast<int>(std::ceil((r.bottom() + 1) * ratio));
      rects.push_back({static_cast<int16_t>(left), static_cast<int16_t>(top),
                       static_cast<uint16_t>(right - left), static_cast<uint16_t>(bottom - top)});
    }
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT,
                         XCB_CLIP_ORDERING_UNSORTED, target, 0, 0,
                         static_cast<uint32_t>(rects.size()), rects.data());
  }
  xcb_flush(connection);
}

namespace {
// QWidget::destroy is the toolkit's own way to part a widget from its native window.
struct NativeWindowRemaker : QWidget {
  using QWidget::destroy;
};
}  // namespace

void RemakeNativeWindow(QWidget* window) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  if (!window->isWindow() || window->isVisible() || !window->testAttribute(Qt::WA_WState_Created))
    return;
  (window->*(&NativeWindowRemaker::destroy))(true, true);
}

CompositorWatch::CompositorWatch(QObject* parent) : QObject(parent) {
  xcb_connection_t* connection = XConnection();
  if (!connection) return;
  const xcb_query_extension_reply_t* fixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
  if (!fixes || !fixes->present) return;
  // Any version with selection events; the toolkit has asked for a later one on this connection.
  std::free(xcb_xfixes_query_version_reply(
      connection, xcb_xfixes_query_version(connection, XCB_XFIXES_MAJOR_VERSION, 0), nullptr));
  selection_ = CompositorSelection(connection);
  const xcb_window_t root = RootOf(connection);
  if (selection_ == XCB_ATOM_NONE || root == XCB_WINDOW_NONE) return;
  xcb_xfixes_select_selection_input(connection, root, selection_,
                                    XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                        XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                        XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
  xcb_flush(connection);
  notifyType_ = fixes->first_event + XCB_XFIXES_SELECTION_NOTIFY;
  QCoreApplication::instance()->installNativeEventFilter(this);
}

CompositorWatch::~CompositorWatch() {
  if (notifyType_ >= 0) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool CompositorWatch::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) != notifyType_) return false;
  const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
  if (notify->selection != selection_) return false;
  // Asked again rather than read from the event: a later change may be on its way already. The
  // toolkit may watch the same selection: the event stays its too.
  emit changed(CompositorRuns());
  return false;
}
