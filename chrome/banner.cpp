#include "chrome/banner.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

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

void BannerTextBox::RenderLine() {
  // Each half sits so that it is centred in the box at one of the two pauses (x = 50, x = -220).
  const QFontMetrics metrics(font());
  const int first = (width() - metrics.horizontalAdvance(FirstHalf())) / 2 - 50;
  const int second = (width() - metrics.horizontalAdvance(SecondHalf())) / 2 + 220;
  const int end = second + metrics.horizontalAdvance(SecondHalf()) + 2;
  textOrigin_ = std::min(first, 0);
  const qreal ratio = devicePixelRatioF();
  line_ = QPixmap(QSize(end - textOrigin_, height()) * ratio);
  line_.setDevicePixelRatio(ratio);
  line_.fill(Qt::white);
  QPainter painter(&line_);
  painter.setPen(QColor(0, 0, 128));
  painter.setFont(font());
  const int baseline = (height() + metrics.ascent() - metrics.descent()) / 2;
  painter.drawText(first - textOrigin_, baseline, FirstHalf());
  painter.drawText(second - textOrigin_, baseline, SecondHalf());
}

void BannerTextBox::paintEvent(QPaintEvent* event) {
  if (line_.isNull() || !qFuzzyCompare(line_.devicePixelRatio(), devicePixelRatioF())) RenderLine();
  QPainter painter(this);
  painter.fillRect(event->rect(), Qt::white);
  painter.drawPixmap(x_ + textOrigin_, 0, line_);
}

}  // namespace chrome
