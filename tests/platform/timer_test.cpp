#include "platform/timer.h"

#include <gtest/gtest.h>
#include <QTest>

#include <memory>

namespace {

// A fast carrier and a slower rider, counting each other: `carried` counts the rider's ticks
// that came straight before a carrier tick, in the same wake-up.
struct Pair {
  std::unique_ptr<Timer> carrier = std::make_unique<Timer>();
  Timer rider;
  int carrierTicks = 0;
  int riderTicks = 0;
  int carried = 0;
  bool riderJustTicked = false;

  Pair() {
    carrier->SetOnTick([this] {
      ++carrierTicks;
      if (riderJustTicked) ++carried;
      riderJustTicked = false;
    });
    rider.SetOnTick([this] {
      ++riderTicks;
      riderJustTicked = true;
    });
    carrier->SetInterval(21);
    rider.SetInterval(56);
    rider.RideOn(carrier.get(), 21);
  }

  // The rider's ticks over `ms`.
  int RiderTicksOver(int ms) {
    const int before = riderTicks;
    QTest::qWait(ms);
    return riderTicks - before;
  }
};

TEST(Timer, ARiderWakesNobodyAndKeepsItsRate) {
  Pair p;
  EXPECT_TRUE(p.rider.Riding());
  EXPECT_TRUE(p.rider.Ticking());
  const int ticks = p.RiderTicksOver(1120);
  // 20 at 56 ms; a loaded machine loses some, never gains.
  EXPECT_GE(ticks, 12);
  EXPECT_LE(ticks, 21);
  EXPECT_EQ(p.carried, p.riderTicks - (p.riderJustTicked ? 1 : 0))
      << "every rider tick came with a carrier tick";
  EXPECT_GT(p.carrierTicks, 2 * p.riderTicks);
}

TEST(Timer, ARiderTicksByItselfWhileItsCarrierStopsSlowsOrGoes) {
  Pair p;
  p.carrier->SetInterval(0);
  EXPECT_FALSE(p.rider.Riding());
  EXPECT_TRUE(p.rider.Ticking());
  EXPECT_GE(p.RiderTicksOver(400), 4) << "carrier stopped";

  p.carrier->SetInterval(500);  // a pause: too slow to carry a 56 ms rider
  EXPECT_FALSE(p.rider.Riding());
  EXPECT_GE(p.RiderTicksOver(400), 4) << "carrier slow";

  p.carrier->SetInterval(21);
  EXPECT_TRUE(p.rider.Riding());
  EXPECT_GE(p.RiderTicksOver(400), 4) << "carried again";

  p.carrier->SetAsleep(true);
  EXPECT_FALSE(p.rider.Riding());
  EXPECT_GE(p.RiderTicksOver(400), 4) << "carrier asleep";
  p.carrier->SetAsleep(false);

  p.carrier.reset();
  EXPECT_FALSE(p.rider.Riding());
  EXPECT_TRUE(p.rider.Ticking());
  EXPECT_GE(p.RiderTicksOver(400), 4) << "carrier gone";
}

TEST(Timer, AStoppedOrSleepingRiderStaysStillOnItsCarrier) {
  Pair p;
  p.rider.SetAsleep(true);
  EXPECT_FALSE(p.rider.Ticking());
  EXPECT_EQ(p.RiderTicksOver(300), 0);
  EXPECT_EQ(p.rider.Interval(), 56) << "asleep, not stopped";
  p.rider.SetAsleep(false);
  EXPECT_TRUE(p.rider.Riding());
  EXPECT_GE(p.RiderTicksOver(400), 4);

  p.rider.SetInterval(0);
  EXPECT_FALSE(p.rider.Ticking());
  EXPECT_EQ(p.RiderTicksOver(300), 0);
  EXPECT_GT(p.carrierTicks, 20) << "the carrier goes on";
}

TEST(Timer, ARiderThatChangesItsIntervalInItsTickKeepsTheNewOne) {
  Pair p;
  p.rider.SetOnTick([&p] {
    ++p.riderTicks;
    p.rider.SetInterval(300);
  });
  // One tick at 56 ms, then one every 300 ms: 2 ticks in 500 ms.
  EXPECT_EQ(p.RiderTicksOver(500), 2);
}

}  // namespace
