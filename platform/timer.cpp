#include "platform/timer.h"

#include <algorithm>

Timer::Timer(QObject* parent) : QObject(parent) {
  timer_.setTimerType(Qt::PreciseTimer);
  clock_.start();
  connect(&timer_, &QTimer::timeout, this, [this] {
    // After a catch-up shot at the rest of an interval, back to the whole interval.
    if (timer_.interval() != interval_) timer_.start(interval_);
    CarryRiders();
    Fire();
  });
}

Timer::~Timer() {
  if (carrier_) {
    auto& riders = carrier_->riders_;
    riders.erase(std::remove(riders.begin(), riders.end(), this), riders.end());
  }
  for (const QPointer<Timer>& rider : riders_) {
    if (!rider) continue;
    rider->carrier_ = nullptr;
    rider->Reseat();
  }
}

void Timer::SetInterval(int ms) {
  interval_ = ms > 0 ? ms : 0;
  // A whole interval from now, by itself or on its carrier.
  dueMs_ = clock_.elapsed() + interval_;
  riding_ = false;
  timer_.stop();
  Reseat();
  for (const QPointer<Timer>& rider : riders_)
    if (rider) rider->Reseat();
}

void Timer::SetAsleep(bool asleep) {
  if (asleep_ == asleep) return;
  asleep_ = asleep;
  SetInterval(interval_);
}

void Timer::RideOn(Timer* carrier, int maxLateMs) {
  if (carrier_ == carrier && maxLateMs_ == maxLateMs) return;
  if (carrier_) {
    auto& riders = carrier_->riders_;
    riders.erase(std::remove(riders.begin(), riders.end(), this), riders.end());
  }
  carrier_ = carrier;
  maxLateMs_ = maxLateMs;
  if (carrier) carrier->riders_.emplace_back(this);
  Reseat();
}

bool Timer::Carried() const {
  return carrier_ && carrier_->timer_.isActive() && carrier_->interval_ <= maxLateMs_;
}

// Keeps the due time when moving between riding and ticking alone. A timer without a handler
// keeps its interval as state but never wakes the program.
void Timer::Reseat() {
  if (!Active()) {
    riding_ = false;
    timer_.stop();
    return;
  }
  if (Carried()) {
    timer_.stop();
    riding_ = true;
  } else if (riding_ || !timer_.isActive()) {
    riding_ = false;
    timer_.start(static_cast<int>(std::max<qint64>(0, dueMs_ - clock_.elapsed())));
  }
}

void Timer::Fire() {
  const qint64 now = clock_.elapsed();
  dueMs_ += interval_;
  if (dueMs_ <= now) dueMs_ = now + interval_;  // ticks missed while busy are skipped
  if (onTick_) onTick_();  // may set a new interval, and with it a new due time
}

void Timer::CarryRiders() {
  if (riders_.empty()) return;
  const qint64 now = clock_.elapsed();
  // Copied: a rider's tick may change who rides.
  const std::vector<QPointer<Timer>> riders = riders_;
  for (const QPointer<Timer>& rider : riders) {
    // Within half a carrier interval of its time counts as due: the next carrier tick would be
    // further from it than this one.
    if (rider && rider->riding_ && now >= rider->dueMs_ - interval_ / 2) rider->Fire();
  }
}
