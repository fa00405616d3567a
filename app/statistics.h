#pragma once
// The live statistics as the labels show them, and the result summary built from those labels.

#include <array>
#include <cstdint>
#include <string>

// "0分05秒", "12分00秒": whole minutes without a leading zero, seconds as two digits (GBK).
std::string FormatElapsed(std::int64_t seconds);
// Characters per minute, every typed character counted; 0 before the first second.
std::int64_t Speed(std::int64_t typed, std::int64_t seconds);
// Percent right; 0 when nothing was typed.
std::int64_t Accuracy(std::int64_t correct, std::int64_t typed);
// Seconds shown after the tick: the second that has begun counts.
std::int64_t ElapsedSeconds(std::int64_t nowTick, std::int64_t startTick);

// The five summary lines (GBK), from the label texts.
std::array<std::string, 5> SummaryLines(const std::string& time, const std::string& count,
                                        const std::string& speed, const std::string& accuracy);

// x of the user caption "墨梭小子：" + name on the typed-text canvas: the caption ends at x = 416.
int UserCaptionX(const std::string& userName);
std::string UserCaption(const std::string& userName);
