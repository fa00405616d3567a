/*
 * Gives the launcher library loading through dlopen, error messages and the location of the
 * running executable. ShowError writes to standard error first; with a display, DialogCommand
 * picks a program through FindProgram, and RunAndWait starts it with the environment from
 * DialogEnvironment and blocks until it ends. If no dialog can be started, the text on standard
 * error is all the user gets.
 */
#include "launcher/posix_services.h"

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/gbk.h"

// POSIX leaves the declaration of environ to the program.
extern char** environ;

namespace launcher {

namespace {

// Resolved at once, so a library with unresolvable dependencies counts as one that does not
// load instead of failing later in the middle of the application.
constexpr int kOpenFlags = RTLD_NOW | RTLD_LOCAL;

// A variable that is set but empty counts as no display.
bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// The pointers borrow the strings' storage, so texts must outlive the result and stay unchanged.
// The closing null is the end mark posix_spawn needs for argv and envp.
std::vector<char*> Pointers(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (const auto& t : texts) pointers.push_back(const_cast<char*>(t.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// The value of NAME=value in environment, or nothing.
std::optional<std::string_view> Value(const std::vector<std::string>& environment,
                                      std::string_view name) {
  for (const auto& entry : environment) {
    // The '=' test keeps LANG from matching LANGUAGE=en, and the size test keeps that index in
    // range. "LANG=" yields an empty value, not nullopt.
    if (entry.size() > name.size() && entry.starts_with(name) && entry[name.size()] == '=') {
      return std::string_view(entry).substr(name.size() + 1);
    }
  }
  return std::nullopt;
}

bool NamesUtf8(std::string_view locale) {
  std::string lower;
  for (char c : locale) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

// Runs the command and waits for it, as a message box waits for its OK.
void RunAndWait(const std::vector<std::string>& command) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
  auto argv = Pointers(command);
  const std::vector<std::string> dialogEnvironment = DialogEnvironment(environment);
  auto envp = Pointers(dialogEnvironment);  // points into dialogEnvironment: keep it alive
  pid_t pid = 0;
  // argv[0] already holds a path from FindProgram, so no PATH search is needed here.
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return;
  int status = 0;
  // A signal can interrupt the wait before the dialog ends; only then is it repeated.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

Loader::Library DlLoader::Load(const std::string& path) {
  if (path.empty()) return nullptr;
  // With no known directory this try is skipped, as "/" + path would look in the root directory.
  if (path.find('/') == std::string::npos && !directory_.empty()) {
    if (void* library = dlopen((directory_ + "/" + path).c_str(), kOpenFlags)) return library;
  }
  return dlopen(path.c_str(), kOpenFlags);
}

void* DlLoader::Find(Library library, const char* symbol) {
  return dlsym(library, symbol);
}

void DlLoader::Unload(Library library) {
  dlclose(library);
}

void DesktopMessageBoxes::ShowError(std::string_view text, std::string_view title) {
  const std::string utf8Title = gbk::ToUtf8(title);
  const std::string utf8Text = gbk::ToUtf8(text);
  std::fprintf(stderr, "%s: %s\n", utf8Title.c_str(), utf8Text.c_str());
  std::fflush(stderr);
  if (!HasDisplay()) return;
  const char* path = std::getenv("PATH");
  const auto command = DialogCommand(utf8Title, utf8Text, path ? path : "/usr/bin:/bin");
  if (!command.empty()) RunAndWait(command);
}

std::string FindProgram(std::string_view name, std::string_view searchPath) {
  // Tests one directory per round: "/a::/b" tries /a, the current directory for the empty element,
  // then /b. The element without a colon behind it is the last.
  while (true) {
    const auto colon = searchPath.find(':');
    std::string directory(searchPath.substr(0, colon));
    if (directory.empty()) directory = ".";
    const std::string candidate = directory + "/" + std::string(name);
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) return {};
    searchPath.remove_prefix(colon + 1);
  }
}

std::vector<std::string> DialogCommand(std::string_view utf8Title, std::string_view utf8Text,
                                       std::string_view searchPath) {
  const std::string title(utf8Title), text(utf8Text);
  if (std::string zenity = FindProgram("zenity", searchPath); !zenity.empty()) {
    // --no-markup shows '<' and '&' in the message literally instead of reading them as markup.
    return {zenity, "--error", "--no-markup", "--title=" + title, "--text=" + text};
  }
  if (std::string xmessage = FindProgram("xmessage", searchPath); !xmessage.empty()) {
    // "international" lets the toolkit draw the text in the locale's multibyte encoding.
    return {xmessage, "-center",  "-title", title,  "-buttons",
            "OK:0",   "-default", "OK",     "-xrm", "*international: true",
            text};
  }
  return {};
}

std::vector<std::string> DialogEnvironment(const std::vector<std::string>& environment) {
  // The first of LC_ALL, LC_CTYPE and LANG that is set and not empty decides.
  std::string_view locale;
  for (std::string_view name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    if (auto value = Value(environment, name); value && !value->empty()) {
      locale = *value;
      break;
    }
  }
  // With none of the three variables set, locale is empty and counts as not UTF-8.
  if (NamesUtf8(locale)) return environment;
  std::vector<std::string> adjusted;
  for (const auto& entry : environment) {
    // The old LC_ALL is dropped so that the name does not occur twice. LANG and LC_CTYPE may stay,
    // since LC_ALL overrides them.
    if (!entry.starts_with("LC_ALL=")) adjusted.push_back(entry);
  }
  adjusted.push_back("LC_ALL=C.UTF-8");
  return adjusted;
}

std::string ExecutablePath() {
  std::string path(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  // readlink adds no terminating zero and cuts silently, so a length that fills the buffer may be
  // a truncated path and is refused.
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(length));
  return path;
}

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  // "/opt/app/run" gives "/opt/app"; "/run" gives "/", not an empty text.
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace launcher
