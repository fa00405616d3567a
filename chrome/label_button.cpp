/*
 * Keeps up to four looks and a few flags, and picks from them the look to paint. The setters and
 * the press and release handlers change this state and ask for a repaint; paintEvent then draws
 * what CurrentLook returns, from the background up to the caption. The highlight is left to the
 * owner, which can act on the signals, while a press is followed here.
 */
#include "chrome/label_button.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

// Pictures are compared by cache key: copies of one pixmap are equal, but two loaded separately
// differ even when their pixels match.
bool operator==(const LabelButton::Look& a, const LabelButton::Look& b) {
  return a.text == b.text && a.background == b.background && a.raised == b.raised &&
         a.sunken == b.sunken && a.backgroundEnd == b.backgroundEnd &&
         a.picture.cacheKey() == b.picture.cacheKey();
}

namespace {

void DrawBevel(QPainter& painter, const QRect& area, bool raised) {
  const QColor light(255, 255, 255, 200), dark(0, 0, 0, 150);
  painter.setPen(raised ? light : dark);
  painter.drawLine(area.topLeft(), area.topRight());
  painter.drawLine(area.topLeft(), area.bottomLeft());
  painter.setPen(raised ? dark : light);
  painter.drawLine(area.bottomLeft(), area.bottomRight());
  painter.drawLine(area.topRight(), area.bottomRight());
}

}  // namespace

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

void LabelButton::SetInitialLook(const Look& initial) {
  initialLook_ = initial;
  initialPending_ = true;
  update();
}

void LabelButton::SetHighlighted(bool on) {
  // A pending initial look has to end even when the flag does not change, as with
  // SetHighlighted(false) on a new button.
  if (highlighted_ == on && !initialPending_) return;
  highlighted_ = on;
  initialPending_ = false;
  update();
}

void LabelButton::SetPressed(bool on) {
  if (pressed_ == on) return;
  pressed_ = on;
  update();
}

const LabelButton::Look& LabelButton::CurrentLook() const {
  // A press wins over a pending initial look, which comes back after the release if the owner has
  // not set the highlight meanwhile.
  if (pressed_ && hasPressedLook_) return pressedLook_;
  if (initialPending_) return initialLook_;
  return highlighted_ ? highlightedLook_ : normal_;
}

void LabelButton::paintEvent(QPaintEvent*) {
  const Look& look = CurrentLook();
  QPainter painter(this);
  const QRect area = rect();
  if (look.background.isValid() && look.backgroundEnd.isValid()) {
    QLinearGradient shading(area.topLeft(), area.bottomLeft());
    shading.setColorAt(0, look.background);
    shading.setColorAt(1, look.backgroundEnd);
    painter.fillRect(area, shading);
  } else if (look.background.isValid()) {
    painter.fillRect(area, look.background);
  }
  if (!look.picture.isNull()) painter.drawPixmap(area, look.picture);
  // Sunken wins when both are set.
  if (look.raised || look.sunken) DrawBevel(painter, area, !look.sunken);
  painter.setPen(look.text.isValid() ? look.text : palette().color(QPalette::WindowText));
  painter.setFont(font());
  painter.drawText(look.sunken ? area.translated(1, 1) : area, alignment(), text());
}

void LabelButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QLabel::mousePressEvent(event);
  pressed_ = true;
  update();
  emit pressed();
}

void LabelButton::mouseReleaseEvent(QMouseEvent* event) {
  // If the owner called SetPressed(false) during the hold, pressed_ is already false here and no
  // released() follows. Letting go outside the button ends the pressed look but sends no signal
  // either.
  if (event->button() != Qt::LeftButton || !pressed_) return QLabel::mouseReleaseEvent(event);
  pressed_ = false;
  update();
  // The normal look comes back before the command runs, which may open a modal window.
  if (rect().contains(event->position().toPoint())) emit released();
}

void LabelButton::mouseMoveEvent(QMouseEvent* event) {
  emit hovered();
  // The move is this button's: the window's own hover rules (which return buttons to normal)
  // must not see it as well.
  event->accept();
}
