// The settings text as the user store holds it may be anything another version or a damaged
// store left there: it must parse, and what is written back must read back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/settings_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const UserSettings once = ParseSettingsText(bytes);
  const std::string written = FormatSettingsText(once);
  if (FormatSettingsText(ParseSettingsText(written)) != written) std::abort();
  return 0;
}
