#pragma once
// Time as the application reads it: a millisecond tick and the wall-clock date and time.
// Injected so tests can run on a fixed clock.

#include <cstdint>

struct DateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t TickMs() const = 0;  // milliseconds since an arbitrary start
  virtual DateTime Now() const = 0;
};

// The real clock: a monotonic tick and the local time.
class SystemClock final : public Clock {
 public:
  std::int64_t TickMs() const override;
  DateTime Now() const override;
};
