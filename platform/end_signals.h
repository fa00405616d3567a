#pragma once
// SIGTERM, SIGHUP and SIGINT (a logout, a closed terminal, kill, Ctrl+C) as a call on the event
// loop. The handler itself only writes the signal's number to a pipe: nothing else is safe inside
// a signal handler. A socket notifier reads the pipe and calls onSignal on the loop's thread.

#include <QObject>
#include <functional>

class QSocketNotifier;

class EndSignals : public QObject {
  Q_OBJECT
 public:
  // One instance at a time; the handlers it replaces come back when it goes.
  explicit EndSignals(std::function<void(int signal)> onSignal, QObject* parent = nullptr);
  ~EndSignals() override;
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

  // False when the pipe or a handler could not be set up (the signals then end the program as
  // they would without it).
  bool Installed() const { return installed_; }

 private:
  void ReadPipe();

  std::function<void(int)> onSignal_;
  QSocketNotifier* notifier_ = nullptr;
  bool installed_ = false;
};
