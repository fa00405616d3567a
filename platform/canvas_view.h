#pragma once
// Shows a Canvas; repaints whenever the canvas changes.

#include <QWidget>

#include "platform/canvas.h"

class CanvasView : public QWidget {
  Q_OBJECT
 public:
  CanvasView(int width, int height, Rgb background, QWidget* parent = nullptr);
  Canvas& canvas() { return canvas_; }
  const Canvas& canvas() const { return canvas_; }

 signals:
  void mouseReleased(Qt::MouseButton button, QPoint globalPos);
  void mouseMoved();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  Canvas canvas_;
};
