// The growth chart's data, the character report and the window that shows them.

#include <gtest/gtest.h>

#include <set>

#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>

#include "learn/char_report.h"
#include "learn/growth_chart.h"
#include "learn/growth_data.h"
#include "learn/growth_window.h"
#include "records/history_window.h"
#include "records/record_line.h"
#include "tests/support/gbk_text.h"

namespace {

// Only the day, kind, speed and accuracy vary; the month is November, so day must stay within 1 to
// 30. The last two bytes of the formatted line are cut off because a stored recordLine does not
// hold them, and BuildGrowth is given lines in that same form.
std::string Line(int day, const char* kind, int speed, int accuracy) {
  std::string line =
      records::FormatRecordLine({2026, 11, day, 20, 15, 3}, G(kind), G("5分00秒"),
                                std::to_string(speed), "300", std::to_string(accuracy));
  return line.substr(0, line.size() - 2);
}

TEST(GrowthDataTest, RecordLinesReadBack) {
  const auto point = learn::ParseRecordLine(Line(21, "中文一", 45, 98));
  ASSERT_TRUE(point);
  EXPECT_EQ(point->start, (DateTime{2026, 11, 21, 20, 15, 3}));
  EXPECT_EQ(point->kind, G("中文一"));
  EXPECT_EQ(point->speed, 45);
  EXPECT_EQ(point->accuracy, 98);
  // The bad lines are an empty one, one short of its first byte, one a byte too long, and two of
  // the right length with wrong bytes inside, so neither a length check nor a content check alone
  // would refuse them all.
  const std::string good = Line(21, "英文", 123, 100);
  for (const std::string& bad : {std::string(), good.substr(1), good + " ", "xx" + good.substr(2),
                                 good.substr(0, 40) + "x" + good.substr(41)})
    EXPECT_FALSE(learn::ParseRecordLine(bad)) << bad;
}

// Newest first in, oldest first out; the languages apart; a custom text goes where its detail
// says.
TEST(GrowthDataTest, LanguagesApartWithAverageAndBest) {
  // 自助餐 does not tell the language by its name. The line of day 27 has a detail that says English;
  // the one of day 26 has none and falls to Chinese.
  const std::vector<std::string> newestFirst = {
      Line(27, "自助餐", 90, 93), Line(26, "自助餐", 40, 95), Line(25, "中文一", 60, 97),
      Line(24, "英文", 150, 99),  Line(23, "中文二", 60, 90), Line(22, "中文一", 30, 100)};
  records::TestDetail english;
  // The detail is tied to its result by the text of the record line, so this has to be the
  // identical string.
  english.recordLine = newestFirst[0];
  english.chinese = false;
  const learn::Growth growth = learn::BuildGrowth(newestFirst, {english});
  std::vector<int> zh, en;
  for (const auto& p : growth.chinese.points) zh.push_back(p.speed);
  for (const auto& p : growth.english.points) en.push_back(p.speed);
  EXPECT_EQ(zh, (std::vector<int>{30, 60, 60, 40}));
  EXPECT_EQ(en, (std::vector<int>{150, 90}));
  // With fewer than five results the average covers those there are: 30, 90 / 2 = 45, 150 / 3 =
  // 50, 190 / 4 = 47.5.
  EXPECT_EQ(growth.chinese.movingAverage, (std::vector<double>{30, 45, 50, 47.5}));
  EXPECT_EQ(growth.chinese.bestIndex, 1);  // the first of the two fastest
  EXPECT_EQ(growth.english.bestIndex, 0);
}

TEST(GrowthDataTest, TheAverageCoversTheLastFiveTests) {
  std::vector<std::string> lines;
  // Inserting at the front keeps the newest first, the order BuildGrowth expects; the speeds then
  // come out as 10, 20 up to 70.
  for (int i = 1; i <= 7; ++i) lines.insert(lines.begin(), Line(i, "中文一", 10 * i, 95));
  const auto series = learn::BuildGrowth(lines, {}).chinese;
  EXPECT_DOUBLE_EQ(series.movingAverage[4], 30);  // 10..50
  EXPECT_DOUBLE_EQ(series.movingAverage[6], 50);  // 30..70
}

// A small table of our own: 工 "a" and "aaaa", 又 "c" and "cca", 欢 "ccb" only.
CodeTable Table() {
  // The literals are split after the length bytes on purpose. A hex escape takes in every hex
  // digit that follows, so "\x01" joined to "a" in one literal would be read as the single escape
  // \x01a.
  const char bytes[] =
      "\x01"
      "a\x01\xB9\xA4"
      "\x04"
      "aaaa\x01\xB9\xA4"
      "#"
      "#"
      "\x01"
      "c\x01\xD3\xD6"
      "\x03"
      "cca\x01\xD3\xD6"
      "\x03"
      "ccb\x01\xBB\xB6";
  // The length is passed explicitly, less one for the terminating zero that the compiler adds to
  // the array.
  return CodeTable::FromBytes(std::string(bytes, sizeof bytes - 1));
}

records::CharDetail Typed(const char* expected, bool right, const char* keys, const char* code,
                          int shortestKeys, std::int64_t recallMs) {
  // shortestCode is not filled in, so the report's expectations here rest on shortestKeys and on
  // the table that is passed to it.
  records::CharDetail c;
  c.expected = G(expected);
  c.typed = right ? c.expected : G("的");
  c.right = right;
  c.keys = keys;
  c.code = code;
  c.shortestKeys = shortestKeys;
  c.recallMs = recallMs;
  return c;
}

TEST(CharReportTest, WrongSlowWastefulAndShortCodesUnused) {
  records::TestDetail test;
  for (int i = 0; i < 4; ++i) {
    test.chars.push_back(Typed("工", true, "aaaa", "aaaa", 2, 300));   // never by "a"
    test.chars.push_back(Typed("又", i != 0, "c ", "c", 2, 2000));     // slow, once wrong
    // Wrong at i = 0 and 1, which puts 欢 ahead of 又, wrong only at i = 0, in the list of wrong
    // characters.
    test.chars.push_back(Typed("欢", i >= 2, "ccb ", "ccb", 4, 500));  // twice wrong
  }
  test.chars.push_back(Typed("，", false, ",", "", 0, 9000));  // punctuation is no character

  const learn::CharReport report = learn::BuildCharReport({test}, Table());
  // Four rounds of three characters and the comma make 13. The comma counts as typed but stays out
  // of the wrong list, which has just two entries.
  EXPECT_EQ(report.chineseChars, 13);
  ASSERT_EQ(report.mostWrong.size(), 2u);
  EXPECT_EQ(report.mostWrong[0].ch, G("欢"));
  EXPECT_EQ(report.mostWrong[0].wrong, 2);
  EXPECT_EQ(report.mostWrong[1].ch, G("又"));
  // The ways come from the table, not from what was typed: three letters and a Space make 4 keys.
  EXPECT_EQ(report.mostWrong[0].ways, (std::vector<CodeWay>{{"ccb", 4}}));
  ASSERT_FALSE(report.slowestRecall.empty());
  EXPECT_EQ(report.slowestRecall[0].ch, G("又"));
  EXPECT_DOUBLE_EQ(report.slowestRecall[0].recallMs, 2000);
  // 又 and 欢 were typed with exactly their shortest number of keys, a ratio of 1, so they are not
  // listed.
  ASSERT_EQ(report.leastEfficient.size(), 1u);
  EXPECT_EQ(report.leastEfficient[0].ch, G("工"));
  // Keys used over the fewest possible, 4 / 2, so a larger number is worse.
  EXPECT_DOUBLE_EQ(report.leastEfficient[0].Efficiency(), 2.0);
  // Overall: 工 4 x (4 keys for 2), 又 3 x (2 for 2), 欢 2 x (4 for 4).
  EXPECT_EQ(report.keys, 16 + 6 + 8);
  // Only right characters enter both sums: 又 was typed four times but counts three times, 欢 twice.
  EXPECT_EQ(report.shortestKeys, 8 + 6 + 8);
  // 又 was typed by its short code and 欢 has no shorter one, which leaves 工.
  ASSERT_EQ(report.shortCodesUnused.size(), 1u);
  EXPECT_EQ(report.shortCodesUnused[0].ch, G("工"));
  EXPECT_EQ(report.shortCodesUnused[0].usualCode, "aaaa");
  EXPECT_FALSE(report.Enough());  // thirteen characters are not enough yet
}

// Detail written before letters over a double-byte character kept it whole holds half of it as
// the expected character: those rows still count as typed but are never listed.
TEST(CharReportTest, HalfCharactersAreNeverListed) {
  const std::string you = G("又");
  // One lead byte and the same trail byte twice: the repeated half would have the most mistakes if
  // it were counted like a character.
  const std::string halves[] = {you.substr(0, 1), you.substr(1, 1), you.substr(1, 1)};
  for (bool chinese : {true, false}) {
    records::TestDetail test;
    test.chinese = chinese;
    for (const std::string& half : halves) {
      records::CharDetail c;
      c.expected = half;
      c.typed = "a";
      test.chars.push_back(c);
    }
    test.chars.push_back(Typed("又", false, "c ", "c", 2, 100));
    records::CharDetail letter;
    letter.expected = "q";
    letter.typed = "w";
    test.chars.push_back(letter);

    const learn::CharReport report = learn::BuildCharReport({test}, Table());
    // Three halves, 又 and q make 5, whichever language the test is in.
    EXPECT_EQ(chinese ? report.chineseChars : report.englishChars, 5) << chinese;
    const auto& listed = chinese ? report.mostWrong : report.englishWrong;
    std::set<std::string> shown;
    for (const learn::CharStat& s : listed) shown.insert(s.ch);
    // The set drops the order, so this checks who is listed and not the ranking.
    EXPECT_EQ(shown, (std::set<std::string>{you, "q"})) << chinese;
  }
}

TEST(CharReportTest, TooLittleDataSaysSo) {
  const QString html = learn::ReportHtml(learn::BuildCharReport({}, Table()));
  EXPECT_TRUE(html.contains(QStringLiteral("数据还不够"))) << html.toStdString();
}

// A pixel matches when its three channel differences add up to less than 30, which lets in slight
// blending at a line's edge: (50, 105, 210) against (40, 100, 200) gives 25. The curve colours
// asked for below are at least 180 apart, so no pixel is counted for two of them.
int CountColor(const QImage& image, QColor color) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      n += std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) +
               std::abs(c.blue() - color.blue()) <
           30;
    }
  return n;
}

// The curves are drawn, at 1x and at twice the pixels (HiDPI), and too few results give a message
// instead of a chart.
TEST(GrowthChartTest, DrawnAtEveryPixelRatio) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 8; ++i) lines.insert(lines.begin(), Line(i, "中文一", 30 + 10 * i, 95));
  learn::GrowthChart chart;
  chart.resize(560, 440);
  chart.SetSeries(learn::BuildGrowth(lines, {}).chinese);
  EXPECT_TRUE(chart.NotEnoughMessage().isEmpty());
  for (qreal ratio : {1.0, 2.0}) {
    QImage image(QSize(560, 440) * ratio, QImage::Format_RGB32);
    // Set before rendering, so that the 560 by 440 widget fills all 1120 by 880 pixels at ratio 2
    // and not just a quarter of them.
    image.setDevicePixelRatio(ratio);
    chart.render(&image);
    // The threshold grows with the ratio because a curve is twice as long in pixels at 2x.
    EXPECT_GT(CountColor(image, QColor(40, 100, 200)), 150 * ratio) << ratio;  // speed
    EXPECT_GT(CountColor(image, QColor(235, 130, 20)), 150 * ratio) << ratio;  // average
    EXPECT_GT(CountColor(image, QColor(30, 150, 80)), 150 * ratio) << ratio;   // accuracy
  }
  // The same chart is used again, so the eight results drawn before must be gone as well.
  chart.SetSeries(learn::BuildGrowth({lines[0]}, {}).chinese);
  EXPECT_TRUE(chart.NotEnoughMessage().contains(QStringLiteral("现在有 1 次")));
  QImage image(560, 440, QImage::Format_RGB32);
  chart.render(&image);
  EXPECT_EQ(CountColor(image, QColor(40, 100, 200)), 0);
}

TEST(GrowthWindowTest, OpensOnTheLanguageWithMoreResults) {
  std::vector<std::string> lines = {Line(3, "英文", 100, 99), Line(2, "英文", 90, 98),
                                    Line(1, "中文一", 40, 95)};
  learn::GrowthWindow window(learn::BuildGrowth(lines, {}), learn::BuildCharReport({}, Table()),
                             G("默认用户"));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("成长曲线－－默认用户"));
  // Two English results against one Chinese select the second tab.
  EXPECT_EQ(window.tabs()->currentIndex(), 1);
  EXPECT_EQ(window.tabs()->tabText(0), QStringLiteral("中文（1次）"));
  // One result is too few for a chart, while two are enough.
  EXPECT_FALSE(window.chineseChart()->NotEnoughMessage().isEmpty());
  EXPECT_TRUE(window.englishChart()->NotEnoughMessage().isEmpty());
}

// One button more, below the list's frame; everything else where it was.
TEST(GrowthWindowTest, TheHistoryWindowGainsOneButtonBelowItsList) {
  records::HistoryWindow history(0, G("默认用户"), G("无注册"));
  QPushButton* growth = history.growthButton();
  ASSERT_NE(growth, nullptr);
  EXPECT_EQ(growth->text(), QStringLiteral("成长曲线"));
  // The button ends at 416 across and 335 down, inside the 435 by 341 window.
  EXPECT_EQ(growth->geometry(), QRect(326, 309, 90, 26));
  EXPECT_EQ(history.size(), QSize(435, 341));
  // Only direct children are compared, because geometry is relative to the parent and deeper
  // widgets would be measured from another origin.
  for (QWidget* child : history.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child == growth) continue;
    EXPECT_FALSE(child->geometry().intersects(growth->geometry()))
        << child->metaObject()->className() << " " << child->objectName().toStdString();
  }
}

}  // namespace
