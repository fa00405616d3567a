#pragma once
// Where the learner stands on each step of the course's ladder, and when the step should reach the
// target speed: the step's speed per result fitted against the practice minutes so far (as keybr
// does: a polynomial of degree one, two or three by the number of results), the minutes at which
// the fit reaches the target, and those minutes turned into days at the learner's own pace.

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "records/test_detail.h"

namespace learn {

inline constexpr std::size_t kForecastResults = 30;  // the last results fitted
inline constexpr std::size_t kFewestForecastResults = 5;
inline constexpr double kFewestR2 = 0.5;
inline constexpr int kForecastDaysAhead = 60;
inline constexpr int kPaceDays = 14;        // practice minutes per day over these last days
inline constexpr int kFewestStepChars = 5;  // a test that typed fewer of a step says nothing of it

struct PolyFit {
  std::vector<double> coefficients;  // of x^0, x^1, …
  double r2 = 0;
  double At(double x) const;
};

// Least squares; nothing when the points cannot fix the polynomial (too few distinct x).
std::optional<PolyFit> FitPolynomial(const std::vector<double>& x, const std::vector<double>& y,
                                     int degree);
// Linear up to 10 results, quadratic up to 20, cubic beyond.
int FitDegree(std::size_t results);

enum class ForecastOutcome { Days, Reached, TooFew, PoorFit, NoPractice, TooFar };

struct Forecast {
  ForecastOutcome outcome = ForecastOutcome::TooFew;
  int days = 0;  // with Days
  double r2 = 0;
};

// series: (practice minutes so far, the step's speed) per result, oldest first; the last
// kForecastResults count.
Forecast ForecastDays(const std::vector<std::pair<double, double>>& series, double minutesPerDay,
                      double targetSpeed);

struct StepStanding {
  std::string name;  // UTF-8
  int members = 0;
  int seen = 0;      // members typed right at least once
  int results = 0;   // tests that typed at least kFewestStepChars of it right
  double speed = 0;  // characters per minute over its last three results
  Forecast forecast;
};

// Practice minutes of a test from its record line ("5分00秒"); 0 when it is not one.
double PracticeMinutes(std::string_view recordLine);

// The standing on a step whose items (GBK characters or words) are members, from the Chinese
// tests (oldest first); today as learn::DayNumber.
StepStanding StandOnStep(std::string name, const std::set<std::string, std::less<>>& members,
                         const std::vector<records::TestDetail>& tests, int today,
                         double targetSpeed);

// The standing and the forecast in a sentence each (UTF-8), e.g.
// "照这样练，常用字前 500 约 12 天后达到每分钟 60 字。"
std::string StandingSentence(const StepStanding& step);
std::string ForecastSentence(const StepStanding& step, int targetSpeed);

}  // namespace learn
