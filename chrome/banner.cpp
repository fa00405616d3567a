#include "chrome/banner.h"

#include <QPainter>

#include "chrome/fonts.h"

namespace chrome {

int BannerScroller::Tick(int interval) {
  erased_ = x_ < kGoneX;
  if (erased_)
    x_ = kRestartX;
  else
    x_ -= 2;
  if (x_ == 50 || x_ == -220) return kPauseMs;
  return interval == kPauseMs ? kStepMs : interval;
}

BannerTextBox::BannerTextBox(QWidget* parent) : QWidget(parent) {
  setFixedSize(282, 35);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFont(KaiFont(17));
}

const QString& BannerTextBox::FirstHalf() {
  static const QString text = QStringLiteral("欢迎使用墨梭小子！");
  return text;
}

const QString& BannerTextBox::SecondHalf() {
  static const QString text = QStringLiteral("五笔英文随心练，天天进步！");
  return text;
}

void BannerTextBox::SetTextX(int x) {
  if (x == x_) return;
  x_ = x;
  update();
}

void BannerTextBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setPen(QColor(0, 0, 128));
  painter.setFont(font());
  // Each half sits so that it is centred in the box at one of the two pauses (x = 50, x = -220).
  const int firstWidth = fontMetrics().horizontalAdvance(FirstHalf());
  const int secondWidth = fontMetrics().horizontalAdvance(SecondHalf());
  const int first = x_ + (width() - firstWidth) / 2 - 50;
  const int second = x_ + (width() - secondWidth) / 2 + 220;
  const int baseline = (height() + fontMetrics().ascent() - fontMetrics().descent()) / 2;
  painter.drawText(first, baseline, FirstHalf());
  painter.drawText(second, baseline, SecondHalf());
}

}  // namespace chrome
