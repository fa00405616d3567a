/*
 * Takes the program image out of the resource block in an executable's bytes, accepts it only when
 * its start-up window has the expected name, and separately hands the image's constants to the
 * built-in resources under their names.
 */
#include "launcher/runtime/program_image.h"

#include "app/builtin_resources.h"
#include "image/image.h"
#include "image/resources.h"
#include "launcher/builtin_constants.h"

namespace runtime {

image::Result<image::Image> LoadProgramImage(std::string_view executableBytes,
                                             std::uint32_t imageId) {
  auto table = image::FindResourceBlock(executableBytes);
  if (!table.Ok()) return table.Error();
  const image::Resource* resource = image::LookupResource(table.Value(), image::kRtRcData, imageId);
  if (!resource) {
    return image::ImageError{image::ErrorKind::NotFound,
                             "no program image (RT_RCDATA " + std::to_string(imageId) + ")"};
  }
  auto img = image::ReadImage(resource->bytes);
  if (!img.Ok()) return img;
  const image::ObjectId startup = img.Value().program.startupWindow;
  const image::Window* window = image::FindWindow(img.Value(), startup);
  // A missing window and one with another name end in the same BadRecord error, so an image that
  // parses well can still be refused here.
  if (!window || window->name != builtin::kStartupWindowName) {
    return image::ImageError{
        image::ErrorKind::BadRecord,
        "the start-up window is not " + std::string(builtin::kStartupWindowName)};
  }
  return img;
}

void PublishConstants(const image::Image& image) {
  for (const auto& named : builtin::kConstantNames) {
    // An id the image does not have is passed over without an error, and nothing is set for its
    // name.
    if (const image::Constant* constant = image::FindConstant(image, named.id)) {
      builtin::SetResource(named.name, constant->bytes);
    }
  }
}

}  // namespace runtime
