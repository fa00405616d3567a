#pragma once
// The launcher's one job: find the core runtime library, hand it the program image's resource
// id, the module, the command line and the show command, and return what it returns. The system
// calls are behind three small interfaces so the whole algorithm runs in tests.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/runtime_abi.h"

namespace launcher {

// Library paths are built in a buffer of 260 bytes with the terminator: 259 characters at most.
inline constexpr std::size_t kLibraryPathSize = 260;
inline constexpr std::string_view kRuntimeFileName = "tamric.tlr";
inline constexpr char kFullFormLastChar = 'e';  // "tamric.tle"
inline constexpr char kPathSeparator = '/';
inline constexpr std::int32_t kFailure = -1;

// Message texts (GBK bytes) and their title "错误".
std::string_view MessageTitle();
// The library named by the /lib option did not load.
std::string_view NamedLibraryFailedMessage();
// No runtime library was found where the launcher looks for one.
std::string_view NoLibraryFoundMessage();
// The library loaded but offers no entry.
std::string_view NoLoadInterfaceMessage();

class Loader {
 public:
  using Library = void*;
  virtual ~Loader() = default;
  // nullptr when the library does not load.
  virtual Library Load(const std::string& path) = 0;
  virtual void* Find(Library library, const char* symbol) = 0;
  virtual void Unload(Library library) = 0;
};

class Registry {
 public:
  virtual ~Registry() = default;
  // The value "Path" of the install key; nothing when the key or the value is missing or
  // unreadable.
  virtual std::optional<std::string> InstallPath() = 0;
};

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // An error box without owner and with a single OK button; text and title are GBK.
  virtual void ShowError(std::string_view text, std::string_view title) = 0;
};

// A library path to try; fits is false when the path would not fit the 260-byte buffer, and such
// a candidate counts as one that does not load.
struct Candidate {
  std::string path;
  bool fits = true;
  friend bool operator==(const Candidate&, const Candidate&) = default;
};

// The leading option /lib"path" (case-sensitive, closing quote optional).
struct LibOption {
  bool present = false;
  Candidate library;
  const char* rest = nullptr;  // what is handed on: after the closing quote and its spaces
};

// commandLine must already have its leading spaces skipped.
LibOption ParseLibOption(const char* commandLine);

// The candidates without the option: the registry directory's runtime-only and full forms (only
// when a registry value was read), then the two bare file names.
std::vector<Candidate> DefaultCandidates(const std::optional<std::string>& registryPath);

struct Services {
  Loader& loader;
  Registry& registry;
  MessageBoxes& messages;
};

// The whole launch; returns the exit code (kFailure after a message).
std::int32_t WinMain(Services& services, MosuoModule instance, const char* commandLine,
                     std::int32_t showCommand);

}  // namespace launcher
