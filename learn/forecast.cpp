/*
 * Measures how a learner stands on one step of the course and estimates when a target speed will
 * be reached. StandOnStep turns the tests into points of speed against practice minutes added up
 * so far, and ForecastDays fits a polynomial to the latest ones and follows it ahead. Time runs in
 * minutes practised, not dates, and the recent daily pace converts the answer to days. The tests
 * must come oldest first, because the last points count as the present. The two sentence functions
 * word the result for display.
 */
#include "learn/forecast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "learn/growth_data.h"
#include "learn/review_items.h"
#include "platform/gbk.h"

namespace learn {

namespace {

// Solves a (n x n+1 augmented) by elimination with partial pivoting; false when singular.
bool Solve(std::vector<std::vector<double>>& a, std::vector<double>& out) {
  // Each column is cleared above and below the pivot, so no back substitution is needed. The
  // matrix a is overwritten.
  const std::size_t n = a.size();
  for (std::size_t col = 0; col < n; ++col) {
    std::size_t pivot = col;
    for (std::size_t row = col + 1; row < n; ++row)
      if (std::abs(a[row][col]) > std::abs(a[pivot][col])) pivot = row;
    if (std::abs(a[pivot][col]) < 1e-12) return false;
    std::swap(a[col], a[pivot]);
    for (std::size_t row = 0; row < n; ++row) {
      if (row == col) continue;
      // Taken before the inner loop, whose first step changes a[row][col].
      const double f = a[row][col] / a[col][col];
      for (std::size_t k = col; k <= n; ++k) a[row][k] -= f * a[col][k];
    }
  }
  out.resize(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = a[i][n] / a[i][i];
  return true;
}

// The step's name before Chinese text: a space after a closing number ("常用字前 500 约").
std::string Named(const StepStanding& step) {
  const bool digit = !step.name.empty() && step.name.back() >= '0' && step.name.back() <= '9';
  return digit ? step.name + " " : step.name;
}

std::string Utf8Number(double v) {
  return std::to_string(static_cast<long>(std::lround(v)));
}

}  // namespace

double PolyFit::At(double x) const {
  double y = 0;
  // Horner's rule from the highest power down: coefficients 1, 2, 3 at x = 2 go 3, 8, 17. Element
  // 0 is the constant term.
  for (auto it = coefficients.rbegin(); it != coefficients.rend(); ++it) y = y * x + *it;
  return y;
}

std::optional<PolyFit> FitPolynomial(const std::vector<double>& x, const std::vector<double>& y,
                                     int degree) {
  const std::size_t n = x.size(), terms = static_cast<std::size_t>(degree) + 1;
  if (n != y.size() || n < terms) return std::nullopt;
  // Centred and scaled x keep the normal equations well conditioned.
  const double mean = std::accumulate(x.begin(), x.end(), 0.0) / static_cast<double>(n);
  double scale = 0;
  for (double v : x) scale = std::max(scale, std::abs(v - mean));
  // All x are equal, so there is no spread to divide by and no slope to find.
  if (scale <= 0) return std::nullopt;
  std::vector<std::vector<double>> a(terms, std::vector<double>(terms + 1, 0.0));
  for (std::size_t i = 0; i < n; ++i) {
    const double u = (x[i] - mean) / scale;
    // Entry r, c of the normal equations needs u to the power r + c, so the powers run up to twice
    // the degree.
    std::vector<double> powers(2 * terms - 1, 1.0);
    for (std::size_t p = 1; p < powers.size(); ++p) powers[p] = powers[p - 1] * u;
    for (std::size_t r = 0; r < terms; ++r) {
      for (std::size_t c = 0; c < terms; ++c) a[r][c] += powers[r + c];
      a[r][terms] += powers[r] * y[i];
    }
  }
  std::vector<double> inU;
  // Too few different x values for the degree end here, even when there are enough points.
  if (!Solve(a, inU)) return std::nullopt;
  // Back from u = (x - mean) / scale to x: expand each power by the binomial theorem.
  PolyFit fit;
  fit.coefficients.assign(terms, 0.0);
  for (std::size_t k = 0; k < terms; ++k) {
    // With mean 10, scale 4 and inU of 5 and 2, c is 0.5 for k = 1. It adds -5 to the constant and
    // 0.5 to the slope, giving 0.5x.
    const double c = inU[k] / std::pow(scale, static_cast<double>(k));
    double binomial = 1;
    for (std::size_t j = 0; j <= k; ++j) {
      fit.coefficients[j] += c * binomial * std::pow(-mean, static_cast<double>(k - j));
      // Steps from C(k, j) to C(k, j + 1); for k = 3 the values are 1, 3, 3, 1.
      binomial = binomial * static_cast<double>(k - j) / static_cast<double>(j + 1);
    }
  }
  const double yMean = std::accumulate(y.begin(), y.end(), 0.0) / static_cast<double>(n);
  double residual = 0, total = 0;
  for (std::size_t i = 0; i < n; ++i) {
    residual += std::pow(y[i] - fit.At(x[i]), 2);
    total += std::pow(y[i] - yMean, 2);
  }
  fit.r2 = total > 0 ? 1 - residual / total : 1.0;  // a flat series is fitted exactly
  return fit;
}

int FitDegree(std::size_t results) {
  // 10 results give a line, 11 to 20 a parabola, 21 or more a cubic, so short series cannot bend
  // much.
  return results <= 10 ? 1 : results <= 20 ? 2 : 3;
}

Forecast ForecastDays(const std::vector<std::pair<double, double>>& series, double minutesPerDay,
                      double targetSpeed) {
  Forecast forecast;
  if (series.size() < kFewestForecastResults) return forecast;
  const std::size_t from = series.size() > kForecastResults ? series.size() - kForecastResults : 0;
  std::vector<double> x, y;
  for (std::size_t i = from; i < series.size(); ++i) {
    x.push_back(series[i].first);
    y.push_back(series[i].second);
  }
  const auto fit = FitPolynomial(x, y, FitDegree(x.size()));
  // Comes before the target test, so a scattered series is not reported as Reached. r2 is still
  // passed on.
  if (!fit || fit->r2 < kFewestR2) {
    forecast.outcome = ForecastOutcome::PoorFit;
    forecast.r2 = fit ? fit->r2 : 0;
    return forecast;
  }
  forecast.r2 = fit->r2;
  const double now = x.back();
  // Compares the fitted speed now, not the last result, so one lucky test does not count as
  // reaching the target.
  if (fit->At(now) >= targetSpeed) {
    forecast.outcome = ForecastOutcome::Reached;
    return forecast;
  }
  // Without a pace, minutes cannot be turned into days; this also keeps zero out of the division
  // below.
  if (minutesPerDay <= 0) {
    forecast.outcome = ForecastOutcome::NoPractice;
    return forecast;
  }
  // The first minutes ahead at which the fit reaches the target, to a hundredth of a day.
  const double ahead = kForecastDaysAhead * minutesPerDay;
  constexpr int kSteps = 6000;
  // Walking forward finds the first crossing even when the curve rises and falls again.
  for (int i = 1; i <= kSteps; ++i) {
    const double minutes = now + ahead * i / kSteps;
    if (fit->At(minutes) >= targetSpeed) {
      forecast.outcome = ForecastOutcome::Days;
      // Part days round up: 95 minutes at 30 a day is 4 days. The small subtraction keeps an exact
      // 3 from becoming 4 through rounding error.
      forecast.days =
          std::max(1, static_cast<int>(std::ceil((minutes - now) / minutesPerDay - 1e-9)));
      return forecast;
    }
  }
  forecast.outcome = ForecastOutcome::TooFar;
  return forecast;
}

double PracticeMinutes(std::string_view line) {
  if (line.size() < 35) return 0;
  // The time field is GBK in the record and the pattern below is UTF-8, so it is converted first.
  // "3分30秒" gives 3.5; a field that does not parse gives 0.
  const std::string time = gbk::ToUtf8(gbk::Trim(line.substr(25, 10)));
  int minutes = 0, seconds = 0;
  if (std::sscanf(time.c_str(), "%d分%d秒", &minutes, &seconds) != 2) return 0;
  return minutes + seconds / 60.0;
}

StepStanding StandOnStep(std::string name, const std::set<std::string, std::less<>>& members,
                         const std::vector<records::TestDetail>& tests, int today,
                         double targetSpeed) {
  StepStanding step;
  step.name = std::move(name);
  step.members = static_cast<int>(members.size());
  std::set<std::string, std::less<>> seen;
  std::vector<std::pair<double, double>> series;
  double practised = 0, recent = 0;
  for (const records::TestDetail& test : tests) {
    const auto start = ParseRecordLine(test.recordLine);
    if (!test.chinese || !start) continue;
    const double minutes = PracticeMinutes(test.recordLine);
    // Added before the test's own point is made, and for every Chinese test with a readable record
    // line, whether or not it touches this step. The pace is measured the same way.
    practised += minutes;
    // Covers today and the kPaceDays - 1 days before it.
    if (today - DayNumber(start->start) < kPaceDays) recent += minutes;
    int chars = 0;
    double ms = 0;
    for (const Attempt& a : Attempts(test)) {
      if (!a.right || members.count(a.item) == 0) continue;
      // Noted before the timed check: an untimed right attempt shows the item is known but says
      // nothing about speed.
      seen.insert(a.item);
      if (!a.timed) continue;
      chars += static_cast<int>(a.item.size() / 2);
      ms += a.timeMs;
    }
    // 30 characters in 45000 ms make 40 a minute. Tests with too few of the step's characters give
    // no point.
    if (chars >= kFewestStepChars && ms > 0) series.emplace_back(practised, 60000.0 * chars / ms);
  }
  step.seen = static_cast<int>(seen.size());
  step.results = static_cast<int>(series.size());
  // Averages up to three of the latest results. With none, the loop does not run and nothing is
  // divided by zero.
  const std::size_t last = std::min<std::size_t>(3, series.size());
  for (std::size_t i = series.size() - last; i < series.size(); ++i)
    step.speed += series[i].second / static_cast<double>(last);
  // Idle days count too: recent is spread over all kPaceDays days.
  step.forecast = ForecastDays(series, recent / kPaceDays, targetSpeed);
  return step;
}

std::string StandingSentence(const StepStanding& step) {
  std::string text = step.name + "：打对过 " + std::to_string(step.seen) + "/" +
                     std::to_string(step.members) + " 个";
  // With no results there is no speed to show, so only the count of items is given.
  if (step.results > 0)
    text += "，最近每分钟 " + Utf8Number(step.speed) + " 字（" + std::to_string(step.results) +
            " 次成绩）";
  return text + "。";
}

std::string ForecastSentence(const StepStanding& step, int targetSpeed) {
  const std::string target = "每分钟 " + std::to_string(targetSpeed) + " 字";
  // With no default case, a compiler that warns about unhandled enum values can point out a new
  // outcome.
  switch (step.forecast.outcome) {
    case ForecastOutcome::Days:
      return "照这样练，" + Named(step) + "约 " + std::to_string(step.forecast.days) + " 天后达到" +
             target + "。";
    case ForecastOutcome::Reached:
      return Named(step) + "已经达到" + target + "。";
    case ForecastOutcome::TooFew:
      return "数据还不够：" + Named(step) + "只有 " + std::to_string(step.results) +
             " 次成绩，至少要 " + std::to_string(kFewestForecastResults) + " 次才能预测。";
    case ForecastOutcome::PoorFit:
      return "数据还不够：" + Named(step) + "的速度起伏太大，看不出走势，还不能预测。";
    case ForecastOutcome::NoPractice:
      return "数据还不够：最近 " + std::to_string(kPaceDays) + " 天没有练习，算不出要几天。";
    case ForecastOutcome::TooFar:
      return "数据还不够：照现在的走势，" + Named(step) + "在 " +
             std::to_string(kForecastDaysAhead) + " 天内达不到" + target + "，还不能预测。";
  }
  return {};
}

}  // namespace learn
