/*
 * Paints a title in a settable grey: DrawTitle stores the level and schedules a repaint, and
 * paintEvent does the drawing.
 */
#include "accounts/title_strip.h"

#include <QPainter>
#include <algorithm>

namespace accounts {

TitleStrip::TitleStrip(const QString& title, QWidget* parent) : QWidget(parent), title_(title) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TitleStrip::DrawTitle(int level) {
  grey_ = level;
  update();
}

void TitleStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // grey_ may lie outside the range: 300 draws as 255, -5 as 0.
  const int level = std::clamp(grey_, 0, 255);
  painter.setPen(QColor(level, level, level));
  painter.setFont(font());
  painter.drawText(QRect(2, 2, width() - 2, height() - 2), Qt::AlignLeft | Qt::AlignTop, title_);
}

}  // namespace accounts
