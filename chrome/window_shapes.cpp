#include "chrome/window_shapes.h"

#include <xcb/xcb.h>

#include <QBitmap>
#include <QGuiApplication>
#include <QImage>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

bool XServerHasShapes() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return false;
  const char name[] = "SHAPE";
  const xcb_query_extension_cookie_t cookie =
      xcb_query_extension(connection, std::strlen(name), name);
  xcb_query_extension_reply_t* reply = xcb_query_extension_reply(connection, cookie, nullptr);
  const bool present = reply && reply->present;
  std::free(reply);
  return present;
}

}  // namespace

bool WindowShapesWork() {
  static const bool works = [] {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) return XServerHasShapes();
    // Wayland has no shapes; the other platforms (offscreen, for tests) keep the mask.
    return !platform.startsWith(QLatin1String("wayland"));
  }();
  return works;
}

QPixmap CutToOutline(const QPixmap& picture, const QBitmap& outline) {
  QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // A bitmap's color1, the part kept, shows as black.
  const QImage kept = outline.toImage().convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const bool inside = x < kept.width() && y < kept.height() && qGray(kept.pixel(x, y)) < 128;
      if (!inside) row[x] = 0;
    }
  }
  return QPixmap::fromImage(image);
}
