/*
 * Shows a canvas's image and turns each change the canvas reports into a repaint of just that
 * area. During a hold the areas gather in held_ instead, until a flush, called or timed, requests
 * them as one update.
 */
#include "platform/canvas_view.h"

#include <QMouseEvent>
#include <QPainter>

CanvasView::CanvasView(int width, int height, Rgb background, QWidget* parent)
    : QWidget(parent), canvas_(width, height, background) {
  setFixedSize(width, height);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  canvas_.SetOnChanged([this](const QRect& area) {
    if (holding_)
      held_ += area;
    else
      update(area);
  });
  holdLimit_.setSingleShot(true);
  connect(&holdLimit_, &QTimer::timeout, this, &CanvasView::FlushHeldUpdates);
}

void CanvasView::HoldUpdates(int maxDelayMs) {
  holding_ = true;
  // A running timer isn't restarted, so repeated holds can't postpone the flush: holds of 40 ms at
  // 0 and 30 still end at 40.
  if (!holdLimit_.isActive()) holdLimit_.start(maxDelayMs);
}

void CanvasView::FlushHeldUpdates() {
  if (!holding_) return;
  holding_ = false;
  holdLimit_.stop();
  if (!held_.isEmpty()) update(held_);
  held_ = QRegion();
}

void CanvasView::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.drawImage(event->rect(), canvas_.Image(), event->rect());
}

void CanvasView::mouseReleaseEvent(QMouseEvent* event) {
  emit mouseReleased(event->button(), event->globalPosition().toPoint());
  QWidget::mouseReleaseEvent(event);
}

void CanvasView::mouseMoveEvent(QMouseEvent* event) {
  emit mouseMoved();
  QWidget::mouseMoveEvent(event);
}
