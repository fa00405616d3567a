/*
 * Turns the launcher's raw values into a run of the application. The module's path comes first,
 * then the image in its resource block is read and checked, its constants are published, and only
 * then is run called. A failure before that point shows one error box and returns kImageFailure.
 */
#include "runtime/hand_over.h"

#include <filesystem>
#include <vector>

#include "launcher/command_line.h"
#include "runtime/program_image.h"

namespace runtime {

namespace {

// A null or empty module means the running executable. If that link cannot be read the result is
// empty, which HandOver reports as an unreadable file.
std::string ModulePath(MosuoModule module) {
  if (module && *module) return module;
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

std::int32_t Fail(Dialogs& dialogs, const std::string& detail) {
  dialogs.Message(ImageErrorText(detail), message_style::kError, "错误");
  return kImageFailure;
}

}  // namespace

std::string ImageErrorText(const std::string& detail) {
  return "程序映像缺失或已损坏，程序不能启动。\n" + detail;
}

std::int32_t HandOver(const EntryCall& call, Dialogs& dialogs, const RunFunction& run) {
  const std::string module = ModulePath(call.module);
  // Only the resource block is read: the program in front of it can be large.
  const auto bytes = module.empty() ? std::nullopt : ReadResourceTail(module);
  if (!bytes) return Fail(dialogs, "cannot read the program file " + module);
  // Must precede the cast below, which would turn -1 into 4294967295.
  if (call.imageId < 0) return Fail(dialogs, "bad image resource id");
  auto img = LoadProgramImage(*bytes, static_cast<std::uint32_t>(call.imageId));
  if (!img.Ok()) return Fail(dialogs, img.Error().message);
  PublishConstants(img.Value());

  const auto slash = module.rfind('/');
  // The slash is kept: "/opt/x/prog" gives "/opt/x/".
  const std::string appDir = slash == std::string::npos ? "./" : module.substr(0, slash + 1);
  std::vector<std::string> arguments{module};
  for (auto& a : launcher::SplitCommandLine(call.commandLine ? call.commandLine : "")) {
    arguments.push_back(std::move(a));
  }
  std::vector<char*> argv;
  // Pointers are taken only after arguments has stopped growing, since a later push_back could
  // move the strings.
  for (auto& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  return run(static_cast<int>(arguments.size()), argv.data(), appDir);
}

}  // namespace runtime
