/*
 * Turns the record file's lines into the series that the chart draws. ParseRecordLine reads one
 * fixed-width line into a point, BuildGrowth sorts the points into Chinese and English, and Finish
 * then adds the moving average and the best test. Finish has to come last, and once per series,
 * because it appends to movingAverage.
 */
#include "learn/growth_data.h"

#include <map>

#include "platform/gbk.h"

namespace learn {

namespace {

// Reads line[at + 1] unchecked; ParseRecordLine tests the length first.
std::optional<int> TwoDigits(std::string_view line, std::size_t at) {
  const char a = line[at], b = line[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return std::nullopt;
  return (a - '0') * 10 + (b - '0');
}

// The number in front of unit in a right-aligned field.
std::optional<int> FieldNumber(std::string_view field, std::string_view unit) {
  field = gbk::Trim(field);
  if (field.size() <= unit.size() || field.substr(field.size() - unit.size()) != unit)
    return std::nullopt;
  field.remove_suffix(unit.size());
  // At most six digits, so value cannot overflow an int.
  if (field.empty() || field.size() > 6) return std::nullopt;
  int value = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

void Finish(GrowthSeries& series) {
  double sum = 0;
  for (std::size_t i = 0; i < series.points.size(); ++i) {
    sum += series.points[i].speed;
    // Keeps a sliding sum. For speeds 50, 60, 70, 80, 90, 100 the sixth step adds 100 and drops
    // 50, giving 400 / 5 = 80; the second has only two tests, 110 / 2 = 55.
    if (i >= static_cast<std::size_t>(kAverageOf)) sum -= series.points[i - kAverageOf].speed;
    const std::size_t n = std::min<std::size_t>(i + 1, kAverageOf);
    series.movingAverage.push_back(sum / static_cast<double>(n));
    if (series.bestIndex < 0 || series.points[i].speed > series.points[series.bestIndex].speed)
      series.bestIndex = static_cast<int>(i);
  }
}

}  // namespace

std::optional<GrowthPoint> ParseRecordLine(std::string_view line) {
  // Columns are counted in bytes of the GBK text, so the line must not be converted before it is
  // parsed.
  if (line.size() != 63 || line[2] != '/' || line[5] != '/' || line[11] != ':' || line[14] != ':')
    return std::nullopt;
  GrowthPoint p;
  int* parts[] = {&p.start.year, &p.start.month,  &p.start.day,
                  &p.start.hour, &p.start.minute, &p.start.second};
  for (int i = 0; i < 6; ++i) {
    // The six pairs start at bytes 0, 3, 6, 9, 12 and 15, with one separator after each.
    auto value = TwoDigits(line, 3 * static_cast<std::size_t>(i));
    if (!value) return std::nullopt;
    *parts[i] = *value;
  }
  p.start.year += 2000;
  p.kind = std::string(gbk::Trim(line.substr(18, 7)));
  auto speed = FieldNumber(line.substr(35, 11), gbk::FromUtf8("字/分"));
  auto accuracy = FieldNumber(line.substr(54, 9), "%");
  if (!speed || !accuracy) return std::nullopt;
  p.speed = *speed;
  p.accuracy = *accuracy;
  return p;
}

Growth BuildGrowth(const std::vector<std::string>& historyLines,
                   const std::vector<records::TestDetail>& details) {
  std::map<std::string, bool> chineseByLine;
  // Keyed by the whole record line; of details with the same line the last one counts.
  for (const records::TestDetail& d : details) chineseByLine[d.recordLine] = d.chinese;
  static const std::string english = gbk::FromUtf8("英文"), custom = gbk::FromUtf8("自助餐");
  Growth growth;
  // Walks the newest-first lines backwards, as Finish needs the oldest first for its average and
  // for keeping the first of equal bests.
  for (auto it = historyLines.rbegin(); it != historyLines.rend(); ++it) {
    auto point = ParseRecordLine(*it);
    if (!point) continue;
    bool chinese = point->kind != english;
    if (point->kind == custom) {
      auto found = chineseByLine.find(*it);
      if (found != chineseByLine.end()) chinese = found->second;
    }
    (chinese ? growth.chinese : growth.english).points.push_back(std::move(*point));
  }
  Finish(growth.chinese);
  Finish(growth.english);
  return growth;
}

}  // namespace learn
