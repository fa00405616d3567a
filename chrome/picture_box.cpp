#include "chrome/picture_box.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace chrome {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
}

void PictureBox::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

void PictureBox::SetBackground(const QBrush& background) {
  background_ = background;
  update();
}

void PictureBox::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (background_.style() != Qt::NoBrush) painter.fillRect(event->rect(), background_);
  if (!picture_.isNull()) painter.drawPixmap(0, 0, picture_);
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
  emit mouseMoved();
  // Pointer moves over the picture stop here: the window's own hover rules are for its
  // uncovered background.
  event->accept();
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  emit mousePressed(event->button(), event->globalPosition().toPoint());
  event->ignore();  // the window decides whether a press on a picture drags it
}

}  // namespace chrome
