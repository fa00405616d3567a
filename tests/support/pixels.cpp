/*
 * Compares colours exactly, pixel by pixel, and paints reference text, which needs the Qt
 * application object to exist.
 */
#include "tests/support/pixels.h"

#include <QGuiApplication>
#include <QPainter>

int CountPixels(const Canvas& canvas, int x, int y, int w, int h, Rgb colour) {
  int n = 0;
  for (int row = y; row < y + h; ++row)
    for (int column = x; column < x + w; ++column) n += canvas.PixelAt(column, row) == colour;
  return n;
}

QImage DrawnText(const QFont& font, const QString& text, QSize size) {
  const qreal density = qApp->devicePixelRatio();
  QImage image(size * density, QImage::Format_RGB32);
  // Painter coordinates stay logical after this: at density 2, (2, 18) lands on pixel (4, 36).
  image.setDevicePixelRatio(density);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(2, 18, text);
  return image;
}
