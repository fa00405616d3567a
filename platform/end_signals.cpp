#include "platform/end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>

namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};

int pipeEnds[2] = {-1, -1};
std::array<struct sigaction, kSignals.size()> previous{};

extern "C" void WriteSignalToPipe(int signal) {
  const int savedErrno = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  // A full pipe already holds a signal that is waiting to be read: losing this one is harmless.
  [[maybe_unused]] ssize_t written = write(pipeEnds[1], &number, 1);
  errno = savedErrno;
}

void ClosePipe() {
  for (int& end : pipeEnds) {
    if (end >= 0) close(end);
    end = -1;
  }
}

}  // namespace

EndSignals::EndSignals(std::function<void(int)> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
  if (pipeEnds[0] >= 0) return;  // another instance holds the signals
  if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
    pipeEnds[0] = pipeEnds[1] = -1;
    return;
  }
  notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &EndSignals::ReadPipe);
  struct sigaction action {};
  action.sa_handler = WriteSignalToPipe;
  sigemptyset(&action.sa_mask);
  // Interrupted system calls go on: the program ends through its event loop, not by an EINTR.
  action.sa_flags = SA_RESTART;
  installed_ = true;
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    // A signal the starter chose to ignore (nohup, a background job) stays ignored.
    if (sigaction(kSignals[i], nullptr, &previous[i]) == 0 && previous[i].sa_handler == SIG_IGN)
      continue;
    if (sigaction(kSignals[i], &action, nullptr) != 0) installed_ = false;
  }
}

EndSignals::~EndSignals() {
  if (!notifier_) return;
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous[i], nullptr);
  delete notifier_;
  ClosePipe();
}

void EndSignals::ReadPipe() {
  unsigned char number = 0;
  while (read(pipeEnds[0], &number, 1) == 1)
    if (onSignal_) onSignal_(number);
}
