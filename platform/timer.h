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

 private:
  QTimer timer_;
  int interval_ = 0;
  std::function<void()> onTick_;
};
