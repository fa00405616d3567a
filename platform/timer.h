#pragma once
// A timer whose interval is its state: 0 means stopped, anything else means running.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

class Timer : public QObject {
  Q_OBJECT
 public:
  explicit Timer(QObject* parent = nullptr);
  ~Timer() override;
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
  // Whether the timer will really wake the program, by itself or with its carrier.
  bool Ticking() const { return timer_.isActive() || riding_; }

  // While `carrier` ticks at an interval of at most `maxLateMs`, this timer wakes nobody: it ticks
  // from the carrier's ticks instead, at the first one that reaches its due time (just before the
  // carrier's own handler), so the two share their wake-ups. Its ticks keep their average rate and
  // come at most one carrier interval late. Otherwise it ticks by itself. nullptr ends the ride.
  void RideOn(Timer* carrier, int maxLateMs);
  bool Riding() const { return riding_; }

 private:
  bool Active() const { return interval_ != 0 && onTick_ && !asleep_; }
  bool Carried() const;
  void Reseat();
  void Fire();
  void CarryRiders();

  QTimer timer_;
  int interval_ = 0;
  bool asleep_ = false;
  std::function<void()> onTick_;

  QPointer<Timer> carrier_;
  int maxLateMs_ = 0;
  bool riding_ = false;
  qint64 dueMs_ = 0;  // on clock_, while active
  QElapsedTimer clock_;
  std::vector<QPointer<Timer>> riders_;
};
