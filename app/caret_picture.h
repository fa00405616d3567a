#pragma once
// The two-frame looping picture of the typing caret; the next-character marker shows the same
// picture, cut to its 2-pixel strip.

#include <QTimer>
#include <QWidget>

class CaretPicture : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kFrameMs = 600;
  CaretPicture(QSize size, QWidget* parent);
  int Frame() const { return frame_; }
  // Follows another picture's frames (the marker follows the caret).
  void Follow(CaretPicture* leader);

 signals:
  void frameChanged(int frame);

 protected:
  void paintEvent(QPaintEvent*) override;
  void showEvent(QShowEvent*) override;
  void hideEvent(QHideEvent*) override;

 private:
  void SetFrame(int frame);
  QTimer timer_;
  int frame_ = 0;
  bool ownClock_ = true;
};
