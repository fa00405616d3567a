#pragma once
// What the runtime's entry does with the values the launcher hands it: read and check the program
// image of the module, then run the application from the module's directory. A missing or damaged
// image is an error box and a non-zero result.

#include <cstdint>
#include <functional>
#include <string>

#include "launcher/runtime_abi.h"
#include "platform/dialogs.h"

namespace runtime {

inline constexpr std::int32_t kImageFailure = -1;

struct EntryCall {
  std::int32_t imageId = MOSUO_IMAGE_RESOURCE_ID;
  MosuoModule module = nullptr;  // null: the process's own executable
  const char* commandLine = "";
  std::int32_t showCommand = MOSUO_SW_SHOWDEFAULT;
};

// RunApplication's form: arguments for the toolkit (program path first) and appDir ending in "/".
using RunFunction = std::function<int(int argc, char** argv, const std::string& appDir)>;

std::int32_t HandOver(const EntryCall& call, Dialogs& dialogs, const RunFunction& run);

// The error box's text for an image that could not be used; detail says why.
std::string ImageErrorText(const std::string& detail);

}  // namespace runtime
