#pragma once
// A picture control: a picture drawn at its top-left corner, unscaled, over an optional
// background. It reports the pointer moving over it and the mouse buttons pressed on it.

#include <QBrush>
#include <QPixmap>
#include <QWidget>

namespace chrome {

class PictureBox : public QWidget {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget* parent = nullptr);

  void SetPicture(const QPixmap& picture);
  const QPixmap& Picture() const { return picture_; }
  // Fills what the picture leaves uncovered; Qt::NoBrush leaves it to the parent.
  void SetBackground(const QBrush& background);

 signals:
  void mouseMoved();
  void mousePressed(Qt::MouseButton button, QPoint globalPos);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QPixmap picture_;
  QBrush background_;
};

}  // namespace chrome
