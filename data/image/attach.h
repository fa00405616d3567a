#pragma once
// The launcher's resources: the program image and the program icon appended to the executable as
// its resource block (image/resources.h).

#include <string>
#include <string_view>

#include "image/errors.h"

namespace image_description {

// executable with its resource block (an earlier block is replaced): RT_RCDATA 200 = image,
// RT_ICON 1 and 2 = the pictures of ico, RT_GROUP_ICON 101 listing them; language 2052.
image::Result<std::string> AttachResources(std::string_view executable, std::string_view image,
                                           std::string_view ico);

// The bytes in front of a trailing resource block; all of them when there is none.
std::string_view WithoutResourceBlock(std::string_view fileBytes);

}  // namespace image_description
