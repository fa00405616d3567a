/*
 * Picks a directory to read from and one to write to by looking for the code table on disk and
 * testing write access. The four-field ResolveAppDirs decides; the two-string one only fills in
 * the environment. Neither creates the directory it names; MakePrivateDirectory does that for its
 * caller.
 */
#include "platform/app_dirs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/files.h"

namespace {

constexpr const char* kCodeTable = "ktq.wb";

std::string WithSlash(std::string dir) {
  // An empty dir would become "/", so the optional paths are tested for emptiness before they come
  // here.
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

bool HasCodeTable(const std::string& dir) {
  struct stat info {};
  return ::stat((dir + kCodeTable).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string UserDataDir(const AppDirsInput& input) {
  // The XDG rule: a relative $XDG_DATA_HOME is invalid and ignored.
  if (!input.xdgDataHome.empty() && input.xdgDataHome.front() == '/')
    return WithSlash(input.xdgDataHome) + "mosuo/";
  if (!input.home.empty()) return WithSlash(input.home) + ".local/share/mosuo/";
  return {};
}

}  // namespace

AppDirs ResolveAppDirs(const AppDirsInput& input) {
  const std::string programDir = WithSlash(input.programDir);
  std::string installed = input.installedDataDir;
  // With programDir "/a/bin/", "../share" becomes "/a/bin/../share/".
  if (!installed.empty() && installed.front() != '/') installed = programDir + installed;
  installed = installed.empty() ? std::string() : WithSlash(installed);

  const bool portable = HasCodeTable(programDir);
  if (portable && ::access(programDir.c_str(), W_OK) == 0) return {programDir, programDir};
  const std::string readDir =
      portable || installed.empty() || !HasCodeTable(installed) ? programDir : installed;
  if (readDir == programDir && !portable) return {programDir, programDir};  // nothing installed
  const std::string userDir = UserDataDir(input);
  // Without a usable $XDG_DATA_HOME or $HOME the write directory is programDir, even when it is
  // read-only.
  return {readDir, userDir.empty() ? programDir : userDir};
}

AppDirs ResolveAppDirs(const std::string& programDir, const std::string& installedDataDir) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  return ResolveAppDirs({programDir, installedDataDir, xdg ? xdg : "", home ? home : ""});
}

bool MakePrivateDirectory(const std::string& dir) {
  // With a trailing slash, parent_path() would be dir itself, and create_directories would make it
  // without the 0700 mode.
  std::string last = dir;
  while (last.size() > 1 && last.back() == '/') last.pop_back();
  std::error_code error;
  const std::filesystem::path path(last);
  if (std::filesystem::is_directory(path, error)) return true;
  std::filesystem::create_directories(path.parent_path(), error);
  if (::mkdir(last.c_str(), 0700) == 0) return files::SyncParentDirectory(last);
  // mkdir also fails when another process has just made the directory, which still counts as
  // success.
  return std::filesystem::is_directory(path, error);
}
