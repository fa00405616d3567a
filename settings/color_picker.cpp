/*
 * A push button that paints its colour as its face and, when clicked, asks the chooser it was
 * given for another. A chosen colour goes through SetColor, which also renews the accessible
 * description and requests a repaint.
 */
#include "settings/color_picker.h"

#include <QColorDialog>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {
QColor ToQColor(Rgb c) {
  return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}
}  // namespace

ColorPicker::ColorPicker(Chooser chooser, QWidget* parent)
    : QPushButton(parent), chooser_(std::move(chooser)) {
  // In a dialog, push buttons are auto-default, so Enter could otherwise open the colour choice.
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, &ColorPicker::Choose);
}

void ColorPicker::SetColor(Rgb color) {
  if (color_ == color) return;
  color_ = color;
  setAccessibleDescription(ToQColor(color).name());
  update();
}

void ColorPicker::Choose() {
  if (!chooser_) return;
  if (std::optional<Rgb> chosen = chooser_(color_, window())) SetColor(*chosen);
}

std::optional<Rgb> ColorPicker::AskWithColorDialog(Rgb current, QWidget* parent) {
  const QColor chosen = QColorDialog::getColor(ToQColor(current), parent, QStringLiteral("颜色"));
  // The dialog returns an invalid colour when cancelled.
  if (!chosen.isValid()) return std::nullopt;
  return MakeRgb(chosen.red(), chosen.green(), chosen.blue());
}

void ColorPicker::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  painter.drawControl(QStyle::CE_PushButtonBevel, option);
  // The colour fills the face inside a dark line, so a light colour still shows its edge.
  const QRect face = rect().adjusted(3, 3, -4, -4);
  painter.fillRect(face, ToQColor(color_));
  painter.setPen(isEnabled() ? palette().color(QPalette::Dark) : palette().color(QPalette::Mid));
  // The outline reaches one pixel past the rectangle on the right and bottom, hence 4 there
  // against 3: a 40-pixel width leaves 3 on both sides.
  painter.drawRect(face);
}
