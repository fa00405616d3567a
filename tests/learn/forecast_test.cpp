// The forecast: the polynomial fit, a known series and its day count, the series that give none,
// and a step's standing from the tests' detail.

#include "learn/forecast.h"

#include <gtest/gtest.h>

#include <cmath>

#include "learn/review_items.h"
#include "records/record_line.h"
#include "tests/support/gbk_text.h"

namespace {

using learn::ForecastOutcome;

std::vector<std::pair<double, double>> Series(int results, double step,
                                              double (*speed)(double minutes)) {
  std::vector<std::pair<double, double>> series;
  for (int i = 1; i <= results; ++i) series.emplace_back(i * step, speed(i * step));
  return series;
}

// A known series, each fitted by the degree its number of results asks for, gives a known number
// of days; series that cannot tell give none, each for its reason.
TEST(ForecastTest, AKnownSeriesGivesAKnownDayCount) {
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> series;
    double minutesPerDay;
    ForecastOutcome outcome;
    int days;
  } cases[] = {
      // 50 at 40 minutes, 60 at 60: 20 minutes more at 5 a day.
      {"linear", Series(8, 5, [](double m) { return 30 + 0.5 * m; }), 5, ForecastOutcome::Days, 4},
      // 38 at 30 minutes, 60 at sqrt(2000) = 44.72: 14.72 minutes at 2 a day, 7.36 days.
      {"quadratic", Series(15, 2, [](double m) { return 20 + 0.02 * m * m; }), 2,
       ForecastOutcome::Days, 8},
      // 40 + 20 = 60 only at 100 minutes: 25 more at 10 a day.
      {"cubic", Series(25, 3, [](double m) { return 40 + 2e-5 * m * m * m; }), 10,
       ForecastOutcome::Days, 3},
      // Only the last 30 of 40 results count (40 at 40 minutes, 60 at 80), not the early flat
      // ones.
      {"last thirty",
       [] {
         auto s = Series(40, 1, [](double m) { return m <= 10 ? 10.0 : 20 + 0.5 * m; });
         return s;
       }(),
       4, ForecastOutcome::Days, 10},
      {"reached", Series(8, 5, [](double m) { return 50 + m; }), 5, ForecastOutcome::Reached, 0},
      {"too few", Series(4, 5, [](double m) { return 30 + m; }), 5, ForecastOutcome::TooFew, 0},
      {"noisy", Series(12, 5, [](double m) { return std::fmod(m, 10) == 0 ? 20.0 : 50.0; }), 5,
       ForecastOutcome::PoorFit, 0},
      // 90 minutes more at 1 a day.
      {"too far", Series(8, 5, [](double m) { return 30 + 0.25 * m; }), 1, ForecastOutcome::TooFar,
       0},
      {"no practice", Series(8, 5, [](double m) { return 30 + 0.5 * m; }), 0,
       ForecastOutcome::NoPractice, 0},
  };
  for (const Case& c : cases) {
    const learn::Forecast f = learn::ForecastDays(c.series, c.minutesPerDay, 60);
    EXPECT_EQ(f.outcome, c.outcome) << c.what << " (R² " << f.r2 << ")";
    EXPECT_EQ(f.days, c.days) << c.what;
  }
}

TEST(ForecastTest, TheFitFindsThePolynomialAndItsR2) {
  const std::vector<double> x = {100, 101, 103, 106, 110}, y = {5, 6, 8, 11, 15};  // y = x - 95
  const auto line = learn::FitPolynomial(x, y, 1);
  ASSERT_TRUE(line);
  EXPECT_NEAR(line->coefficients[0], -95, 1e-6);
  EXPECT_NEAR(line->coefficients[1], 1, 1e-9);
  EXPECT_NEAR(line->r2, 1, 1e-9);
  EXPECT_FALSE(learn::FitPolynomial({1, 1, 1}, {1, 2, 3}, 1));  // one x: no line
  EXPECT_FALSE(learn::FitPolynomial({1, 2}, {1, 2}, 2));        // fewer points than terms
  const auto flat = learn::FitPolynomial({1, 2, 3, 4}, {0, 1, 0, 1}, 1);
  ASSERT_TRUE(flat);
  EXPECT_LT(flat->r2, 0.5);
  EXPECT_EQ(learn::FitDegree(10), 1);
  EXPECT_EQ(learn::FitDegree(11), 2);
  EXPECT_EQ(learn::FitDegree(20), 2);
  EXPECT_EQ(learn::FitDegree(21), 3);
}

records::CharDetail Char(const char* ch, std::int64_t ms, bool right = true) {
  records::CharDetail c;
  c.expected = G(ch);
  c.typed = right ? c.expected : G("的");
  c.right = right;
  c.keys = "ab ";
  c.recallMs = ms;
  return c;
}

// A learner who types the step's five characters faster every day, five minutes a day: the speed
// of each test is the step's characters only, the pace the last fourteen days.
TEST(ForecastTest, AStepsStandingComesFromItsCharactersInEachTest) {
  const std::set<std::string, std::less<>> members = {G("一"), G("地"), G("在"),
                                                      G("要"), G("工"), G("上")};
  std::vector<records::TestDetail> tests;
  for (int day = 1; day <= 8; ++day) {
    records::TestDetail t;
    const std::string line = records::FormatRecordLine({2026, 11, day, 20, 0, 0}, G("中文一"),
                                                       G("5分00秒"), "30", "150", "98");
    t.recordLine = line.substr(0, line.size() - 2);
    // 60000 / ms characters per minute: 30 + 2.5 per day, a straight line in minutes.
    const auto ms = static_cast<std::int64_t>(std::lround(60000.0 / (30 + 2.5 * day)));
    for (const char* c : {"一", "地", "在", "要", "工"}) t.chars.push_back(Char(c, ms));
    t.chars.push_back(Char("人", 100));         // not of the step
    t.chars.push_back(Char("上", 100, false));  // wrong: no speed, not seen
    tests.push_back(t);
  }
  tests.push_back(tests.back());
  tests.back().chinese = false;  // an English test counts neither minutes nor speed
  const int today = learn::DayNumber({2026, 11, 8});
  const learn::StepStanding step = learn::StandOnStep("常用字前 500", members, tests, today, 60);
  EXPECT_EQ(step.members, 6);
  EXPECT_EQ(step.seen, 5);
  EXPECT_EQ(step.results, 8);
  EXPECT_NEAR(step.speed, 47.5, 0.1);  // days 6, 7, 8
  // 50 at 40 minutes, 0.5 more per minute: 60 at 60 minutes; 40 minutes in 14 days.
  ASSERT_EQ(step.forecast.outcome, ForecastOutcome::Days);
  EXPECT_EQ(step.forecast.days, 7);  // 20 minutes at 40/14 a day
  EXPECT_EQ(learn::ForecastSentence(step, 60),
            "照这样练，常用字前 500 约 7 天后达到每分钟 60 字。");
  EXPECT_EQ(learn::StandingSentence(step),
            "常用字前 500：打对过 5/6 个，最近每分钟 48 字（8 次成绩）。");

  // Three weeks later nothing was practised in the last fourteen days.
  const learn::StepStanding idle = learn::StandOnStep("一级简码", members, tests, today + 21, 60);
  EXPECT_EQ(idle.forecast.outcome, ForecastOutcome::NoPractice);
  EXPECT_EQ(learn::ForecastSentence(idle, 60), "数据还不够：最近 14 天没有练习，算不出要几天。");
  const learn::StepStanding few = learn::StandOnStep(
      "一级简码", members, std::vector<records::TestDetail>(tests.begin(), tests.begin() + 3),
      today, 60);
  EXPECT_EQ(learn::ForecastSentence(few, 60),
            "数据还不够：一级简码只有 3 次成绩，至少要 5 次才能预测。");
  EXPECT_DOUBLE_EQ(learn::PracticeMinutes(tests[0].recordLine), 5.0);
}

}  // namespace
