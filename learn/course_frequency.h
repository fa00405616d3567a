#pragma once
// The characters and two-character words of the code table's source, most frequent first (GBK,
// one after another), ranked at build time from the source's weights.

#include <string_view>

namespace learn {

std::string_view CourseCharsByFrequency();
std::string_view CourseWordsByFrequency();

}  // namespace learn
