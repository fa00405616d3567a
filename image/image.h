#pragma once
// Reading and writing a whole program image. A typical use:
//
//   image::Image img;                       // fill in windows, constants, ...
//   auto bytes = image::WriteImage(img);    // Result<std::string>
//   auto back = image::ReadImage(bytes.Value());
//   const image::Constant* c = image::FindConstant(back.Value(), id);
//
// ReadImage gives back exactly the model WriteImage was given; WriteImage refuses (BadModel) a
// model whose ids, element types or texts its own reader would not accept.

#include <string>
#include <string_view>

#include "image/container.h"
#include "image/errors.h"
#include "image/model.h"

namespace image {

Result<Image> ReadImage(std::string_view bytes);
Result<std::string> WriteImage(const Image& image);

}  // namespace image
