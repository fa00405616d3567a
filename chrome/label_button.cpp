#include "chrome/label_button.h"

#include <QMouseEvent>
#include <QPainter>

bool operator==(const LabelButton::Look& a, const LabelButton::Look& b) {
  return a.text == b.text && a.background == b.background && a.raised == b.raised &&
         a.picture.cacheKey() == b.picture.cacheKey();
}

LabelButton::LabelButton(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
  setAlignment(Qt::AlignCenter);
  setMouseTracking(true);
}

void LabelButton::SetLooks(const Look& normal, const Look& highlighted) {
  normal_ = normal;
  highlightedLook_ = highlighted;
  update();
}

void LabelButton::SetPressedLook(const Look& pressed) {
  pressedLook_ = pressed;
  hasPressedLook_ = true;
  update();
}

void LabelButton::SetHighlighted(bool on) {
  if (highlighted_ == on) return;
  highlighted_ = on;
  update();
}

const LabelButton::Look& LabelButton::CurrentLook() const {
  if (pressed_ && hasPressedLook_) return pressedLook_;
  return highlighted_ ? highlightedLook_ : normal_;
}

void LabelButton::paintEvent(QPaintEvent*) {
  const Look& look = CurrentLook();
  QPainter painter(this);
  const QRect area = rect();
  if (look.background.isValid()) painter.fillRect(area, look.background);
  if (!look.picture.isNull()) painter.drawPixmap(area, look.picture);
  if (look.raised) {
    // A thin bevel: light on the top and left, dark on the bottom and right.
    painter.setPen(QColor(255, 255, 255, 200));
    painter.drawLine(area.topLeft(), area.topRight());
    painter.drawLine(area.topLeft(), area.bottomLeft());
    painter.setPen(QColor(0, 0, 0, 140));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.topRight(), area.bottomRight());
  }
  painter.setPen(look.text.isValid() ? look.text : palette().color(QPalette::WindowText));
  painter.setFont(font());
  painter.drawText(area, alignment(), text());
}

void LabelButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QLabel::mousePressEvent(event);
  pressed_ = true;
  update();
}

void LabelButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return QLabel::mouseReleaseEvent(event);
  pressed_ = false;
  update();
  // The normal look comes back before the command runs, which may open a modal window.
  if (rect().contains(event->position().toPoint())) emit released();
}

void LabelButton::mouseMoveEvent(QMouseEvent* event) {
  emit hovered();
  QLabel::mouseMoveEvent(event);
}
