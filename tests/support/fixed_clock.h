/*
 * Keeps tick and date as two separate stored values, so moving one leaves the other unchanged.
 */
#pragma once
// A clock that only moves when told to.

#include <cstdint>

#include "platform/clock.h"

class FixedClock final : public Clock {
 public:
  std::int64_t TickMs() const override { return tick_; }
  DateTime Now() const override { return now_; }
  void SetTick(std::int64_t tick) { tick_ = tick; }
  // Calls add up: Advance(50) twice takes the initial 100000 to 100100.
  void Advance(std::int64_t ms) { tick_ += ms; }
  void SetNow(const DateTime& now) { now_ = now; }

 private:
  std::int64_t tick_ = 100000;
  DateTime now_{2026, 12, 13, 9, 30, 0};
};
