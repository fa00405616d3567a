#pragma once
// The program image as the runtime takes it from the executable: found in the resource block,
// every section checked, the start-up window known, the constants handed to the application.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "image/errors.h"
#include "image/model.h"

namespace runtime {

// The end of a file that carries its resources: the resource block alone when the file ends in
// one (the program in front of it is never read), otherwise the file's last bytes. Nothing when
// the file cannot be read.
std::optional<std::string> ReadResourceTail(const std::string& path);

// RT_RCDATA imageId of the executable's bytes (or of its tail as above), read and verified (magic,
// both checks of every section, the records of sections 3 and 4), whose start-up window is a window
// of the image named "LoginWindow".
image::Result<image::Image> LoadProgramImage(std::string_view executableBytes,
                                             std::uint32_t imageId);

// Every constant of the image that has a name (image/builtin_constants.h) into the
// application's store of built-in resources.
void PublishConstants(const image::Image& image);

}  // namespace runtime
