/*
 * Builds the record line from fields padded to fixed byte widths: 18 for date and time, then 7,
 * 10, 11, 8 and 9, which with CR LF make kRecordLineLength. The record file's torn-line check
 * divides by that length, so a changed width must change the constant too.
 */
#include "records/record_line.h"

#include "platform/gbk.h"

namespace records {

namespace {

// GBK forms of the units, converted once.
const std::string& SpeedUnit() {
  static const std::string unit = gbk::FromUtf8("字/分");
  return unit;
}

const std::string& CountUnit() {
  static const std::string unit = gbk::FromUtf8("字");
  return unit;
}

void AppendTwoDigits(std::string& out, int value) {
  // Keeps the last two digits, so 2024 gives "24"; adding 100 keeps a negative remainder from
  // producing characters below '0'.
  value = ((value % 100) + 100) % 100;
  out += static_cast<char>('0' + value / 10);
  out += static_cast<char>('0' + value % 10);
}

}  // namespace

std::string RightAlign(std::string_view text, std::size_t width) {
  if (text.size() >= width) return std::string(text.substr(text.size() - width));
  return std::string(width - text.size(), ' ') + std::string(text);
}

std::string FormatRecordLine(const DateTime& testStartTime, std::string_view testKind,
                             std::string_view timeText, std::string_view speedText,
                             std::string_view countText, std::string_view accuracyText) {
  std::string line;
  line.reserve(kRecordLineLength);
  const DateTime& t = testStartTime;
  AppendTwoDigits(line, t.year);
  line += '/';
  AppendTwoDigits(line, t.month);
  line += '/';
  AppendTwoDigits(line, t.day);
  line += ' ';
  AppendTwoDigits(line, t.hour);
  line += ':';
  AppendTwoDigits(line, t.minute);
  line += ':';
  AppendTwoDigits(line, t.second);
  line += ' ';
  line += RightAlign(testKind, 7);
  line += RightAlign(timeText, 10);
  // The unit is 5 bytes in GBK, so "45" becomes 7 bytes behind 4 spaces. The unit is added before
  // aligning, so an overlong text loses its front and not its unit.
  line += RightAlign(std::string(speedText) + SpeedUnit(), 11);
  line += RightAlign(std::string(countText) + CountUnit(), 8);
  line += RightAlign(std::string(accuracyText) + "%  ", 9);
  line += "\r\n";
  return line;
}

}  // namespace records
