#include "platform/timer.h"

Timer::Timer(QObject* parent) : QObject(parent) {
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] {
    if (onTick_) onTick_();
  });
}

void Timer::SetInterval(int ms) {
  interval_ = ms > 0 ? ms : 0;
  // A timer without a handler keeps its interval as state but never wakes the program.
  if (interval_ == 0 || !onTick_ || asleep_)
    timer_.stop();
  else
    timer_.start(interval_);
}

void Timer::SetAsleep(bool asleep) {
  if (asleep_ == asleep) return;
  asleep_ = asleep;
  SetInterval(interval_);
}
