#pragma once
// One test result as a fixed-width GBK line, the only thing a record file holds. Every field has a
// fixed byte width, so the history list can show the line as it is and the columns still line up.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace records {

inline constexpr std::size_t kRecordLineLength = 65;  // 63 bytes of fields, then CR LF

// testKind and the four texts are GBK, taken as the status labels show them ("1分05秒", "45", "49",
// "98"); the units "字/分", "字" and "%  " are added here. The date and time are the test's start.
std::string FormatRecordLine(const DateTime& testStartTime, std::string_view testKind,
                             std::string_view timeText, std::string_view speedText,
                             std::string_view countText, std::string_view accuracyText);

// text right-aligned in width bytes: spaces in front, or only its last width bytes when longer.
std::string RightAlign(std::string_view text, std::size_t width);

}  // namespace records
