#pragma once
// Shows a Canvas; repaints whenever the canvas changes.

#include <QRegion>
#include <QTimer>
#include <QWidget>

#include "platform/canvas.h"

class CanvasView : public QWidget {
  Q_OBJECT
 public:
  CanvasView(int width, int height, Rgb background, QWidget* parent = nullptr);
  Canvas& canvas() { return canvas_; }
  const Canvas& canvas() const { return canvas_; }

  // The changes from now on reach the screen at FlushHeldUpdates(), or after maxDelayMs at the
  // latest: an animation that ticks between the frames of another then shares their repaints
  // instead of costing a repaint of the window of its own.
  void HoldUpdates(int maxDelayMs);
  void FlushHeldUpdates();

 signals:
  void mouseReleased(Qt::MouseButton button, QPoint globalPos);
  void mouseMoved();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  Canvas canvas_;
  bool holding_ = false;
  QRegion held_;
  QTimer holdLimit_;
};
