#pragma once
// One control line of an image description: "KIND NAME [X,Y] [WxH] ["caption"] ATTRIBUTES...",
// and the place and attribute parts that window lines share with it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/image/description_lines.h"
#include "image/model.h"

namespace image_description {

// The bytes of a picture named by picture=NAME; nothing when the name is unknown.
using PictureLookup = std::function<std::optional<std::string>(std::string_view name)>;

struct ControlLine {
  image::ControlType type = image::ControlType::Label;
  std::string name;  // "-" for none
  image::Control control;
};

std::optional<image::ControlType> ControlKind(std::string_view word);

// Reads places, the caption and attributes from tokens into control; an error text (without the
// line number) when a token is not understood.
std::optional<std::string> ReadControlParts(const std::vector<Token>& tokens,
                                            const PictureLookup& pictures, image::Control& control);

std::optional<std::string> ReadControlLine(const Line& line, const PictureLookup& pictures,
                                           ControlLine& out);

}  // namespace image_description
