/*
 * Starts a program directly from its argument list, drains its standard error through a pipe and
 * only then collects its exit status. Draining comes first because a child that fills the pipe
 * would block, and waiting for it would never end. The file helpers keep no state and work
 * independently of the run.
 */
#pragma once
// Helpers for tests that run programs: a run without a shell that gives back the exit status
// and what the program wrote to standard error, and small file helpers.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace test_support {

struct RunResult {
  int status = -1;  // exit status, or -1 when the program did not exit normally
  std::string errorOutput;
};

inline RunResult Run(const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment,
                     const std::string& workingDirectory) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
  std::vector<char*> argv, envp;
  // The pointers borrow the caller's strings, which outlive the spawn call.
  for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  pid_t pid = 0;
  // No PATH search happens, so the first argument must be the program's path; the child gets
  // exactly the given environment.
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // While this write end stayed open, the read loop below would never see end of file.
  close(pipeEnds[1]);
  RunResult result;
  char buffer[4096];
  ssize_t n = 0;
  while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) result.errorOutput.append(buffer, n);
  close(pipeEnds[0]);
  // Without a child there is nothing to wait for; status stays -1.
  if (spawned != 0) return result;
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

inline std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  // A final newline adds no empty line: "a\nb\n" gives two.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace test_support
