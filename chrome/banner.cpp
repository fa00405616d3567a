/*
 * Scrolls a line of text by moving a ready-made picture instead of drawing text on each step.
 * BannerScroller works out the position and the timer interval; BannerTextBox takes an x, draws
 * the line once into line_ and keeps a copy of it in the X server, so that a step is a single copy
 * request there. SetTextX tries that first and falls back to an ordinary update, and paintEvent
 * draws from the same line_, so both ways put the text in the same place.
 */
#include "chrome/banner.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

#include "chrome/fonts.h"

namespace chrome {

// x_ stays even, as it starts at 0, moves by 2 and restarts at 280; with odd values the equality
// tests would miss both pauses. The text goes on to -502, and the tick after that puts it at 280.
int BannerScroller::Tick(int interval) {
  erased_ = x_ < kGoneX;
  if (erased_)
    x_ = kRestartX;
  else
    x_ -= 2;
  if (x_ == 50 || x_ == -220) return kPauseMs;
  return interval == kPauseMs ? kStepMs : interval;
}

BannerTextBox::BannerTextBox(QWidget* parent) : QWidget(parent) {
  setFixedSize(282, 35);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFont(KaiFont(17));
  if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
    x11_ = x11->connection();
}

BannerTextBox::~BannerTextBox() {
  ReleaseServerLine();
}

// An exposed window is shown from the toolkit's own copy of it, which holds the box as the
// toolkit last painted it: the box is put right again once that is done.
bool BannerTextBox::eventFilter(QObject* watched, QEvent* event) {
  // With this as its context, the delayed call is dropped if the box is destroyed before it runs.
  if (watched == watchedWindow_ && event->type() == QEvent::Expose && serverLine_)
    QTimer::singleShot(0, this, [this] { CopyOnServer(); });
  return QWidget::eventFilter(watched, event);
}

const QString& BannerTextBox::FirstHalf() {
  static const QString text = QStringLiteral("欢迎使用墨梭小子！");
  return text;
}

const QString& BannerTextBox::SecondHalf() {
  static const QString text = QStringLiteral("五笔英文随心练，天天进步！");
  return text;
}

void BannerTextBox::SetTextX(int x) {
  if (x == x_) return;
  x_ = x;
  if (!CopyOnServer()) update();
}

bool BannerTextBox::CopyOnServer() {
  if (!x11_ || serverFailed_ || !isVisible()) return false;
  QWindow* shown = window()->windowHandle();
  if (!shown || !shown->isExposed()) return false;
  // The filter moves along when the widget gets a new native window. watchedWindow_ turns null by
  // itself when the old one is deleted, so only a living window is asked to drop the filter.
  if (watchedWindow_ != shown) {
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = shown;
    shown->installEventFilter(this);
  }
  const qreal ratio = devicePixelRatioF();
  if (line_.isNull() || !qFuzzyCompare(line_.devicePixelRatio(), ratio)) RenderLine();
  const auto target = static_cast<xcb_window_t>(shown->winId());
  // The server's copy has its own record of the ratio, since paintEvent may already have redrawn
  // line_ at a new one; checking line_ alone would leave the old picture in use.
  if (!serverLine_ || target != serverWindow_ || !qFuzzyCompare(serverRatio_, ratio)) {
    ReleaseServerLine();
    if (!UploadLine(target)) {
      ReleaseServerLine();
      serverFailed_ = true;  // the toolkit paints from now on
      return false;
    }
  }
  auto* connection = static_cast<xcb_connection_t*>(x11_);
  const QPoint place = mapTo(window(), QPoint(0, 0)) * ratio;
  const int boxWidth = qRound(width() * ratio);
  const int lineWidth = line_.width();
  // Where the line starts in the box, in device pixels; past either end the box is white, as the
  // line has a box's width of white on each side.
  const int start = std::clamp(qRound((x_ + textOrigin_) * ratio), -lineWidth, boxWidth);
  // At ratio 1 the box is 282 wide: a start of 50 reads from column 232, giving 50 white columns
  // and then the line. The clamp keeps the source between 0 and 282 plus the line's width, so the
  // copy stays inside the padded picture.
  xcb_copy_area(connection, serverLine_, target, serverGc_, static_cast<int16_t>(boxWidth - start),
                0, static_cast<int16_t>(place.x()), static_cast<int16_t>(place.y()),
                static_cast<uint16_t>(boxWidth), static_cast<uint16_t>(qRound(height() * ratio)));
  // xcb only queues requests; without the flush the step could wait in the client's buffer.
  xcb_flush(connection);
  return true;
}

bool BannerTextBox::UploadLine(unsigned window) {
  auto* connection = static_cast<xcb_connection_t*>(x11_);
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
  if (!geometry) return false;
  const std::uint8_t depth = geometry->depth;
  const xcb_window_t root = geometry->root;
  std::free(geometry);
  // Only the layout a QImage holds: 32 bits a pixel, least significant byte first.
  const xcb_setup_t* setup = xcb_get_setup(connection);
  bool layout =
      setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST && (depth == 24 || depth == 32);
  for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem;
       xcb_format_next(&format)) {
    if (format.data->depth == depth)
      layout = layout && format.data->bits_per_pixel == 32 && format.data->scanline_pad == 32;
  }
  if (!layout) return false;

  const qreal ratio = devicePixelRatioF();
  const int boxWidth = qRound(width() * ratio);
  const int boxHeight = qRound(height() * ratio);
  QImage line = line_.toImage();
  line.setDevicePixelRatio(1);
  QImage padded(boxWidth + line.width() + boxWidth, boxHeight,
                depth == 32 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  padded.fill(Qt::white);
  {
    QPainter painter(&padded);
    painter.drawImage(boxWidth, 0, line);
  }
  serverLine_ = xcb_generate_id(connection);
  xcb_generic_error_t* error =
      xcb_request_check(connection, xcb_create_pixmap_checked(connection, depth, serverLine_, root,
                                                              static_cast<uint16_t>(padded.width()),
                                                              static_cast<uint16_t>(boxHeight)));
  if (error) {
    std::free(error);
    // Zero again, so that ReleaseServerLine does not free a pixmap the server never made.
    serverLine_ = 0;
    return false;
  }
  serverGc_ = xcb_generate_id(connection);
  const std::uint32_t noExposureEvents = 0;
  // With graphics exposures left on, the server would answer each copy made with this context with
  // an event.
  xcb_create_gc(connection, serverGc_, serverLine_, XCB_GC_GRAPHICS_EXPOSURES, &noExposureEvents);
  const auto rowBytes = static_cast<std::uint32_t>(padded.bytesPerLine());
  // The limit is in units of 4 bytes, and 64 bytes are kept back for the request's header. With a
  // limit of 65535 units and rows of 6000 bytes, 262076 / 6000 gives 43 rows a request.
  const std::uint32_t requestBytes = xcb_get_maximum_request_length(connection) * 4 - 64;
  const int rowsAtOnce = std::max<int>(1, static_cast<int>(requestBytes / rowBytes));
  for (int top = 0; top < boxHeight; top += rowsAtOnce) {
    const int rows = std::min(rowsAtOnce, boxHeight - top);
    xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, serverLine_, serverGc_,
                  static_cast<uint16_t>(padded.width()), static_cast<uint16_t>(rows), 0,
                  static_cast<int16_t>(top), 0, depth, rows * rowBytes, padded.constScanLine(top));
  }
  serverWindow_ = window;
  serverRatio_ = ratio;
  return true;
}

void BannerTextBox::ReleaseServerLine() {
  auto* connection = static_cast<xcb_connection_t*>(x11_);
  if (serverGc_) xcb_free_gc(connection, serverGc_);
  if (serverLine_) xcb_free_pixmap(connection, serverLine_);
  serverGc_ = serverLine_ = serverWindow_ = 0;
}

void BannerTextBox::RenderLine() {
  // Each half sits so that it is centred in the box at one of the two pauses (x = 50, x = -220).
  const QFontMetrics metrics(font());
  // If the first half is 162 wide, first is 60 - 50 = 10, and at x = 50 the text stands at 60 with
  // 60 free on its right.
  const int first = (width() - metrics.horizontalAdvance(FirstHalf())) / 2 - 50;
  const int second = (width() - metrics.horizontalAdvance(SecondHalf())) / 2 + 220;
  const int end = second + metrics.horizontalAdvance(SecondHalf()) + 2;
  // Below 0 when the first half is wider than 182; the picture then begins that much further left,
  // so the start of the text is not cut off.
  textOrigin_ = std::min(first, 0);
  const qreal ratio = devicePixelRatioF();
  line_ = QPixmap(QSize(end - textOrigin_, height()) * ratio);
  line_.setDevicePixelRatio(ratio);
  line_.fill(Qt::white);
  QPainter painter(&line_);
  painter.setPen(QColor(0, 0, 128));
  painter.setFont(font());
  const int baseline = (height() + metrics.ascent() - metrics.descent()) / 2;
  painter.drawText(first - textOrigin_, baseline, FirstHalf());
  painter.drawText(second - textOrigin_, baseline, SecondHalf());
}

void BannerTextBox::paintEvent(QPaintEvent* event) {
  if (line_.isNull() || !qFuzzyCompare(line_.devicePixelRatio(), devicePixelRatioF())) RenderLine();
  QPainter painter(this);
  painter.fillRect(event->rect(), Qt::white);
  painter.drawPixmap(x_ + textOrigin_, 0, line_);
}

}  // namespace chrome
