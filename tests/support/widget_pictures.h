#pragma once
// Pictures of widgets, for comparing two ways of drawing the same thing.

#include <QImage>
#include <QWidget>

// The widget as the screen shows it.
inline QImage Picture(QWidget& widget) {
  return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// As on a screen of twice the density.
inline QImage DensePicture(QWidget& widget) {
  QImage picture(widget.size() * 2, QImage::Format_RGB32);
  picture.setDevicePixelRatio(2);
  picture.fill(Qt::white);
  widget.render(&picture);
  return picture;
}
