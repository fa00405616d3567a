/*
 * Draws a bar that alternates between two frames on a timer running only while the widget is
 * shown, and announces each frame so that a follower repaints in step with its leader.
 */
#include "app/caret_picture.h"

#include <QPainter>

CaretPicture::CaretPicture(QSize size, QWidget* parent) : QWidget(parent) {
  resize(size);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  timer_.setInterval(kFrameMs);
  connect(&timer_, &QTimer::timeout, this, [this] { SetFrame(1 - frame_); });
}

void CaretPicture::Follow(CaretPicture* leader) {
  connect(leader, &CaretPicture::frameChanged, this, &CaretPicture::SetFrame);
  // Without this, showEvent would start the follower's own timer again and its flips would mix
  // with the leader's.
  ownClock_ = false;
  timer_.stop();
}

void CaretPicture::SetFrame(int frame) {
  frame_ = frame;
  update();
  emit frameChanged(frame_);
}

void CaretPicture::showEvent(QShowEvent*) {
  if (ownClock_) timer_.start();
}

void CaretPicture::hideEvent(QHideEvent*) {
  timer_.stop();
}

void CaretPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Frame 0: a bright bar with a dark edge; frame 1: the same bar dimmed.
  const QColor bar = frame_ == 0 ? QColor(255, 200, 40) : QColor(150, 110, 20);
  // At height 2 the 3-pixel foot would start at y = -1 and cover the whole strip anyway, so one
  // fill does.
  if (height() <= 2) {
    p.fillRect(rect(), bar);
    return;
  }
  p.fillRect(QRect(0, height() - 3, width(), 3), bar);
  p.fillRect(QRect(0, 0, 2, height()), bar);
}
