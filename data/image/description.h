#pragma once
// The program image from its readable description (data/image/program.desc explains the
// statements). Ids are handed out in the order of the description; constants take theirs from
// image/builtin_constants.h. Windows keep their names, so the runtime can tell the start-up
// window; one class per window; menu and control handlers become methods with empty bodies.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "image/errors.h"
#include "image/model.h"

namespace image_description {

struct Sources {
  // The bytes of a file named in the description (relative to the description's folder).
  std::function<std::optional<std::string>(const std::string& path)> readFile;
  // A text compiled into the program, by name.
  std::function<std::optional<std::string>(std::string_view name)> builtinText;
};

// The image, or the first fault as "line N: ..." (kind BadModel).
image::Result<image::Image> ParseDescription(std::string_view text, const Sources& sources);

}  // namespace image_description
