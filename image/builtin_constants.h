#pragma once
// The names under which the application knows the constants of its program image, and the ids
// they carry there. Constants have no names of their own in the image, so the image writer and
// the runtime both take the ids from this one table. The serials lie above those the writer hands
// out to windows, controls and menu items, which count up from 1.

#include <string_view>

#include "image/ids.h"

namespace builtin {

struct ConstantName {
  std::string_view name;
  image::ObjectId id;
};

inline constexpr ConstantName kConstantNames[] = {
    {"keyClickSound", image::MakeId(image::IdKind::SoundConstant, 0x0C01)},
    {"defaultTune", image::MakeId(image::IdKind::SoundConstant, 0x0C02)},
    {"punctuationTable", image::MakeId(image::IdKind::TextConstant, 0x0C03)},
    {"skinMask", image::MakeId(image::IdKind::ImageConstant, 0x0C04)},
    {"displayTexture", image::MakeId(image::IdKind::ImageConstant, 0x0C05)},
    {"typedTexture", image::MakeId(image::IdKind::ImageConstant, 0x0C06)},
    {"logo", image::MakeId(image::IdKind::ImageConstant, 0x0C07)},
};

// The first serial the writer must not reach with its own ids.
inline constexpr std::uint16_t kFirstConstantSerial = 0x0C01;

// The window the runtime opens first, by the name the image gives it.
inline constexpr std::string_view kStartupWindowName = "LoginWindow";

}  // namespace builtin
