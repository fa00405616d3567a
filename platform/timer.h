#pragma once
// A timer whose interval is its state: 0 means stopped, anything else means running.

#include <QObject>
#include <QTimer>
#include <functional>

class Timer : public QObject {
  Q_OBJECT
 public:
  explicit Timer(QObject* parent = nullptr);
  void SetInterval(int ms);
  int Interval() const { return interval_; }
  bool Running() const { return interval_ != 0; }
  void SetOnTick(std::function<void()> onTick) {
    onTick_ = std::move(onTick);
    SetInterval(interval_);
  }
  // An asleep timer keeps its interval (it still counts as running) but does not tick, as while
  // its window is hidden; waking it starts a full interval.
  void SetAsleep(bool asleep);
  bool Asleep() const { return asleep_; }
  // Whether the timer will really wake the program.
  bool Ticking() const { return timer_.isActive(); }

 private:
  QTimer timer_;
  int interval_ = 0;
  bool asleep_ = false;
  std::function<void()> onTick_;
};
