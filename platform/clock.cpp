/*
 * Takes the tick from the steady clock, which changes to the system time don't move, and the date
 * from local time.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

std::int64_t SystemClock::TickMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

DateTime SystemClock::Now() const {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&t, &local);
  // tm counts years from 1900 and months from 0: 124 and 0 give January 2024.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}
