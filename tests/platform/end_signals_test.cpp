// SIGTERM, SIGHUP and SIGINT reach the event loop as a call, and the handlers before come back.

#include "platform/end_signals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>
#include <vector>

namespace {

volatile std::sig_atomic_t earlierHandlerRan = 0;
extern "C" void EarlierHandler(int) {
  earlierHandlerRan = 1;
}

// Processes events until the condition holds or a second has passed.
template <typename Condition>
bool ProcessUntil(Condition condition) {
  QElapsedTimer waited;
  waited.start();
  while (!condition() && waited.elapsed() < 1000) QCoreApplication::processEvents();
  return condition();
}

TEST(EndSignalsTest, EachSignalBecomesOneCallOnTheEventLoop) {
  std::vector<int> received;
  EndSignals ends([&](int signal) { received.push_back(signal); });
  ASSERT_TRUE(ends.Installed());
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    received.clear();
    ASSERT_EQ(raise(signal), 0);  // the process goes on: the handler only notes it
    EXPECT_TRUE(received.empty()) << "called inside the signal handler: " << signal;
    EXPECT_TRUE(ProcessUntil([&] { return !received.empty(); })) << signal;
    EXPECT_EQ(received, std::vector<int>{signal});
  }
  // Two signals before the loop runs: both arrive, in order.
  received.clear();
  raise(SIGTERM);
  raise(SIGINT);
  EXPECT_TRUE(ProcessUntil([&] { return received.size() == 2; }));
  EXPECT_EQ(received, (std::vector<int>{SIGTERM, SIGINT}));
}

TEST(EndSignalsTest, TheHandlersBeforeComeBackAndAnIgnoredSignalStaysIgnored) {
  struct sigaction earlier {};
  earlier.sa_handler = EarlierHandler;
  sigemptyset(&earlier.sa_mask);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction savedTerm {
  }, savedHup{};
  ASSERT_EQ(sigaction(SIGTERM, &earlier, &savedTerm), 0);
  ASSERT_EQ(sigaction(SIGHUP, &ignore, &savedHup), 0);  // as under nohup
  {
    std::vector<int> received;
    EndSignals ends([&](int signal) { received.push_back(signal); });
    raise(SIGHUP);
    raise(SIGTERM);
    EXPECT_TRUE(ProcessUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received, std::vector<int>{SIGTERM});
    EXPECT_EQ(earlierHandlerRan, 0);
  }
  raise(SIGTERM);
  EXPECT_EQ(earlierHandlerRan, 1);
  struct sigaction now {};
  sigaction(SIGHUP, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_IGN);
  sigaction(SIGTERM, &savedTerm, nullptr);
  sigaction(SIGHUP, &savedHup, nullptr);
}

}  // namespace
