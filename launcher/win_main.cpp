/*
 * Runs a launch from command line to exit status: works out which library paths to try, loads the
 * first that works, asks it for its entry and calls that. WinMain drives the order; ParseLibOption
 * and DefaultCandidates only compute candidates, and LoadFirst does the loading. Once a library is
 * loaded, each return from WinMain unloads it first, but only after the entry has returned, since
 * the entry's code lives in that library.
 */
#include "launcher/win_main.h"

#include <cstring>

#include "platform/gbk.h"

namespace launcher {

namespace {

// The cache is the caller's static string, so the view made from the result stays valid after the
// call; an empty cache means the text has not been converted yet.
const std::string& Gbk(const char* utf8, std::string& cache) {
  if (cache.empty()) cache = gbk::FromUtf8(utf8);
  return cache;
}

bool Fits(std::string_view path) {
  return path.size() < kLibraryPathSize;
}

// The first candidate that loads, or nullptr. Candidates that do not fit the path buffer are never
// handed to the loader.
Loader::Library LoadFirst(Loader& loader, const std::vector<Candidate>& candidates) {
  for (const Candidate& c : candidates) {
    if (!c.fits) continue;
    if (Loader::Library library = loader.Load(c.path)) return library;
  }
  return nullptr;
}

}  // namespace

std::string_view MessageTitle() {
  static std::string text;
  return Gbk("错误", text);
}

std::string_view NamedLibraryFailedMessage() {
  static std::string text;
  return Gbk("不能加载指定维尔语言核心支持库！", text);
}

std::string_view NoLibraryFoundMessage() {
  static std::string text;
  return Gbk(
      "不能加载维尔语言系统核心支持库“tamric.tlr”或“tamric.tle”！请将维尔系统中附带的该文件拷贝到"
      "Windows系统的System目录下。",
      text);
}

std::string_view NoLoadInterfaceMessage() {
  static std::string text;
  return Gbk("不能找到系统核心支持库中的加载接口！", text);
}

LibOption ParseLibOption(const char* commandLine) {
  LibOption option;
  option.rest = commandLine;
  // The opening quote is part of the match, so /lib followed by a space is no option and the whole
  // line is handed on.
  if (std::strncmp(commandLine, "/lib\"", 5) != 0) return option;
  option.present = true;
  const char* path = commandLine + 5;
  const char* end = std::strchr(path, '"');
  // Without a closing quote the path runs to the end of the line and rest becomes empty. With one,
  // /lib"/a/b.so"  x y gives the path /a/b.so and the rest x y.
  if (!end) end = path + std::strlen(path);
  option.library.path.assign(path, end);
  option.library.fits = Fits(option.library.path);
  const char* rest = *end == '"' ? end + 1 : end;
  while (*rest == ' ') ++rest;
  option.rest = rest;
  return option;
}

std::vector<Candidate> DefaultCandidates(const std::optional<std::string>& registryPath) {
  std::vector<Candidate> candidates;
  // A value that does not fit the buffer is a failed read, as the registry reports it.
  if (registryPath && Fits(*registryPath)) {
    // The value is a C text: it ends at its first zero byte.
    std::string libraryPath(registryPath->c_str());
    // An empty value gets no separator, since that would turn the bare file name into a path at
    // the root.
    if (!libraryPath.empty() && libraryPath.back() != kPathSeparator) {
      libraryPath += kPathSeparator;
    }
    libraryPath += kRuntimeFileName;
    const std::size_t lastCharIndex = libraryPath.size() - 1;
    // Both forms have the same length, so one check serves for both. A directory that fitted alone
    // can fail here: 250 characters, a separator and the 10 of the file name make 261.
    const bool fits = Fits(libraryPath);
    candidates.push_back({libraryPath, fits});
    libraryPath[lastCharIndex] = kFullFormLastChar;
    candidates.push_back({libraryPath, fits});
  }
  std::string bare(kRuntimeFileName);
  candidates.push_back({bare, true});
  bare.back() = kFullFormLastChar;
  candidates.push_back({bare, true});
  return candidates;
}

std::int32_t WinMain(Services& services, MosuoModule instance, const char* commandLine,
                     std::int32_t showCommand) {
  while (*commandLine == ' ') ++commandLine;
  const LibOption option = ParseLibOption(commandLine);
  Loader::Library library = nullptr;
  if (option.present) {
    // A named library that does not load ends the launch; the default places are not tried in its
    // stead.
    library = LoadFirst(services.loader, {option.library});
    if (!library) {
      services.messages.ShowError(NamedLibraryFailedMessage(), MessageTitle());
      return kFailure;
    }
    commandLine = option.rest;
  } else {
    library = LoadFirst(services.loader, DefaultCandidates(services.registry.InstallPath()));
    if (!library) {
      services.messages.ShowError(NoLibraryFoundMessage(), MessageTitle());
      return kFailure;
    }
  }
  MosuoRuntimeEntry entry = nullptr;
  if (void* address = services.loader.Find(library, MOSUO_LOAD_INTERFACE)) {
    entry = reinterpret_cast<MosuoGetLibSock>(address)(MOSUO_LOAD_REQUEST);
  }
  // Reached with null both when the symbol is not found and when the library refuses the request.
  if (!entry) {
    services.loader.Unload(library);
    services.messages.ShowError(NoLoadInterfaceMessage(), MessageTitle());
    return kFailure;
  }
  const std::int32_t result =
      entry(MOSUO_IMAGE_RESOURCE_ID, 0, 2, instance, commandLine, showCommand);
  services.loader.Unload(library);
  return result;
}

}  // namespace launcher
