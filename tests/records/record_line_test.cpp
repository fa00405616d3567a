/*
 * Checks the fixed layout of a history line: FormatRecordLine turns a start time and five texts
 * into 65 GBK bytes, with the texts right-aligned in fields of fixed width. A table compares whole
 * lines, a second test cuts one line at its byte offsets, and the last tries RightAlign alone.
 */
#include "records/record_line.h"

#include <gtest/gtest.h>

#include "tests/support/gbk_text.h"

namespace {

struct LineCase {
  const char* what;
  DateTime start;
  const char* kind;
  const char* time;
  const char* speed;
  const char* count;
  const char* accuracy;
  const char* expected;  // UTF-8 here; the line itself is GBK
};

// The widths in bytes are 18 for date and time, then 7, 10, 11, 8 and 9, plus \r\n. A Chinese
// character takes two bytes and the units count: in the long case 12345分00秒 is 11 bytes, loses its
// first and becomes 2345分00秒, while 123456789字/分 drops from 14 bytes to 11.
const LineCase kLineCases[] = {
    {"first Chinese text",
     {2001, 8, 21, 14, 5, 9},
     "中文一",
     "1分05秒",
     "45",
     "49",
     "98",
     "01/08/21 14:05:09  中文一   1分05秒    45字/分    49字    98%  \r\n"},
    {"second Chinese text",
     {2026, 1, 2, 3, 4, 5},
     "中文二",
     "2分00秒",
     "120",
     "240",
     "100",
     "26/01/02 03:04:05  中文二   2分00秒   120字/分   240字   100%  \r\n"},
    {"English after three spaces",
     {2010, 10, 10, 10, 10, 10},
     "英文",
     "10分59秒",
     "0",
     "0",
     "0",
     "10/10/10 10:10:10    英文  10分59秒     0字/分     0字     0%  \r\n"},
    {"own text",
     {2015, 6, 30, 0, 0, 0},
     "自助餐",
     "99分00秒",
     "9999",
     "99999",
     "90",
     "15/06/30 00:00:00  自助餐  99分00秒  9999字/分 99999字    90%  \r\n"},
    {"long texts keep their last bytes",
     {2001, 8, 21, 14, 5, 9},
     "中文一",
     "12345分00秒",
     "123456789",
     "12345678",
     "12345678",
     "01/08/21 14:05:09  中文一2345分00秒456789字/分345678字345678%  \r\n"},
    {"year 2000",
     {2000, 1, 1, 0, 0, 0},
     "英文",
     "1分00秒",
     "50",
     "100",
     "90",
     "00/01/01 00:00:00    英文   1分00秒    50字/分   100字    90%  \r\n"},
    {"year 2099",
     {2099, 12, 31, 23, 59, 59},
     "英文",
     "1分00秒",
     "50",
     "100",
     "90",
     "99/12/31 23:59:59    英文   1分00秒    50字/分   100字    90%  \r\n"},
    // A test started just before midnight keeps the day it started on, whenever it is saved.
    {"started at 23:59:30",
     {2024, 12, 31, 23, 59, 30},
     "中文一",
     "1分00秒",
     "60",
     "60",
     "100",
     "24/12/31 23:59:30  中文一   1分00秒    60字/分    60字   100%  \r\n"},
};

TEST(FormatRecordLine, BuildsFixedWidthLines) {
  for (const LineCase& c : kLineCases) {
    std::string line =
        records::FormatRecordLine(c.start, G(c.kind), G(c.time), c.speed, c.count, c.accuracy);
    EXPECT_EQ(line, G(c.expected)) << c.what << "\n got: " << gbk::ToUtf8(line);
    EXPECT_EQ(line.size(), records::kRecordLineLength) << c.what;
  }
}

TEST(FormatRecordLine, FieldsSitAtFixedByteOffsets) {
  std::string line = records::FormatRecordLine({2001, 8, 21, 14, 5, 9}, G("中文一"), G("1分05秒"),
                                               "45", "49", "98");
  // Stops here on a short line, since substr throws when it starts past the end.
  ASSERT_EQ(line.size(), 65u);
  EXPECT_EQ(line.substr(0, 18), "01/08/21 14:05:09 ");
  EXPECT_EQ(line.substr(18, 7), " " + G("中文一"));
  EXPECT_EQ(line.substr(25, 10), "   " + G("1分05秒"));
  EXPECT_EQ(line.substr(35, 11), "    " + G("45字/分"));
  EXPECT_EQ(line.substr(46, 8), "    " + G("49字"));
  // The % and two spaces follow a six-byte field, so a number of up to six digits is kept whole.
  EXPECT_EQ(line.substr(54, 9), "    98%  ");
  EXPECT_EQ(line.substr(63), "\r\n");
}

// Too long a text loses its front: abcdefg in 5 becomes cdefg, so in a record line the last digits
// and the unit survive.
TEST(RightAlign, PadsOrKeepsTheEnd) {
  EXPECT_EQ(records::RightAlign("ab", 5), "   ab");
  EXPECT_EQ(records::RightAlign("abcde", 5), "abcde");
  EXPECT_EQ(records::RightAlign("abcdefg", 5), "cdefg");
  EXPECT_EQ(records::RightAlign("", 3), "   ");
}

}  // namespace
