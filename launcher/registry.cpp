/*
 * Looks up the install path in a per-user configuration file. ConfigFileRegistry::InstallPath gets
 * the file's place from ConfigFilePath, reads it whole and hands the text to
 * InstallPathFromConfig; if any of these steps finds nothing, the answer is nullopt.
 */
#include "launcher/registry.h"

#include <cstdlib>

#include "platform/files.h"

namespace launcher {

namespace {

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> InstallPathFromConfig(std::string_view configText) {
  bool inInstall = false;
  while (!configText.empty()) {
    const auto end = configText.find('\n');
    std::string_view line = configText.substr(0, end);
    // A last line without '\n' has end == npos, where end + 1 would wrap to 0 and the loop would
    // never finish.
    configText.remove_prefix(end == std::string_view::npos ? configText.size() : end + 1);
    // TrimBlanks removes only blanks and tabs, so the '\r' of a CRLF line end has to go first.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = TrimBlanks(line);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      // A header without its closing bracket also ends the Install section.
      const bool closed = line.back() == ']' && line.size() >= 2;
      inInstall = closed && SameName(TrimBlanks(line.substr(1, line.size() - 2)), "Install");
      continue;
    }
    const auto equals = line.find('=');
    if (!inInstall || equals == std::string_view::npos) continue;
    if (SameName(TrimBlanks(line.substr(0, equals)), "Path")) {
      // The first Path wins. Only the first '=' splits, so "Path = /a=b" gives "/a=b", and "Path="
      // gives an empty string rather than nullopt.
      return std::string(TrimBlanks(line.substr(equals + 1)));
    }
  }
  return std::nullopt;
}

std::string ConfigFilePath(const char* xdgConfigHome, const char* home) {
  std::string base;
  // A relative XDG_CONFIG_HOME is ignored and HOME is tried instead.
  if (xdgConfigHome && xdgConfigHome[0] == '/') {
    base = xdgConfigHome;
  } else if (home && home[0] == '/') {
    base = std::string(home) + "/.config";
  } else {
    return {};
  }
  return base + "/Corvane/Vell.conf";
}

std::optional<std::string> ConfigFileRegistry::InstallPath() {
  const std::string path = ConfigFilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  if (path.empty()) return std::nullopt;
  const auto text = files::ReadWhole(path);
  if (!text) return std::nullopt;
  return InstallPathFromConfig(*text);
}

}  // namespace launcher
