#pragma once
// A small but complete program image for tests and fuzz seeds: two windows (one with a menu
// tree and controls with events), classes, methods, globals and text/image/sound constants.

#include <string>

#include "image/model.h"

namespace image_test {

// Ids the tests look at.
inline constexpr image::ObjectId kLoginWindow = 0x52010001;
inline constexpr image::ObjectId kMainWindow = 0x52010002;
inline constexpr image::ObjectId kStartMenuItem = 0x26010020;
inline constexpr image::ObjectId kReadmeText = 0x18010040;
inline constexpr image::ObjectId kLogoPicture = 0x28010041;
inline constexpr image::ObjectId kClickSound = 0x38010042;

// GBK bytes of a UTF-8 text.
std::string Gbk(const char* utf8);
// A well-formed ICO file with two small pictures.
std::string SampleIco();
image::Image SampleImage();
// SampleImage as written, made once.
const std::string& SampleBytes();

}  // namespace image_test
