#pragma once
// The scripted runs of the real program whose file-system calls the crash check records: each
// drives the application (login window, main window, profile window) with scripted answers, and
// marks in the log what the program has told the user.

#include <string>
#include <vector>

namespace crash {

struct Workload {
  const char* name;
  const char* what;
  // The kinds of what the run tells the user, in order: a run that missed one proved nothing.
  const char* marks;
};

const std::vector<Workload>& Workloads();

// Runs workload name with the shipped files in appDir and the user's files in dataDir; the
// recording starts once the state before it is in the log. Returns the exit status.
int RunWorkload(const std::string& name, const std::string& appDir, const std::string& dataDir,
                const std::string& logPath);

}  // namespace crash
