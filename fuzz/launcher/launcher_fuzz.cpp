// The launcher's outside input: the configuration file that stands in for the registry and the
// command line. Input: the configuration text, a zero byte, the command line. Every candidate the
// launcher would try must fit the 260-byte path buffer, and no library ever loads here, so each
// run must end in a message and -1.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "launcher/registry.h"
#include "launcher/win_main.h"

namespace {

class NoLibraries final : public launcher::Loader {
 public:
  Library Load(const std::string& path) override {
    if (path.size() >= launcher::kLibraryPathSize) std::abort();
    return nullptr;
  }
  void* Find(Library, const char*) override { std::abort(); }
  void Unload(Library) override { std::abort(); }
};

class TextRegistry final : public launcher::Registry {
 public:
  explicit TextRegistry(std::string_view text) : text_(text) {}
  std::optional<std::string> InstallPath() override {
    return launcher::InstallPathFromConfig(text_);
  }

 private:
  std::string_view text_;
};

class CountedMessages final : public launcher::MessageBoxes {
 public:
  int count = 0;
  void ShowError(std::string_view, std::string_view) override { ++count; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto zero = input.find('\0');
  const std::string_view config = input.substr(0, zero);
  const std::string commandLine(zero == std::string_view::npos ? "" : input.substr(zero + 1));
  NoLibraries loader;
  TextRegistry registry(config);
  CountedMessages messages;
  launcher::Services services{loader, registry, messages};
  // commandLine.c_str() ends at its first zero byte, as a process command line does.
  if (launcher::WinMain(services, "/app/mosuo", commandLine.c_str(), 10) != -1) std::abort();
  if (messages.count != 1) std::abort();
  return 0;
}
