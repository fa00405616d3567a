/*
 * Implements the FSRS memory model for one item: a grade goes in, and stability, difficulty and
 * the next due day come out. Review is the centre: it reads the current chance of recall from
 * Retrievability, then updates stability through the recall or forget formula and difficulty after
 * it. IsDue and IntervalDays only read the state Review left, and AddTime keeps a separate
 * typing-time average that does not affect the schedule.
 */
#include "learn/review_schedule.h"

#include <algorithm>
#include <cmath>

namespace learn {

namespace {

// FSRS 4.5's default weights, fitted by its authors on a large set of real reviews.
constexpr double w[] = {0.4872, 1.4003, 3.7145, 13.8206, 5.1618, 1.2298, 0.8975, 0.031, 1.6474,
                        0.1367, 1.0461, 2.1072, 0.0793,  0.3246, 1.587,  0.2272, 2.8755};
constexpr double kDecay = -0.5;
// With elapsed equal to stability the curve gives (1 + 19/81)^-0.5 = (100/81)^-0.5 = 0.9.
constexpr double kFactor = 19.0 / 81.0;  // so that recall is 90 % after stability days
constexpr double kMinStability = 0.01;
constexpr double kTimeWeight = 0.1;  // of a new time in the moving average

double Clamp(double d) {
  return std::clamp(d, 1.0, 10.0);
}

double InitialDifficulty(Grade g) {
  // Good gives w[4] = 5.1618 itself; Again adds 2 * 1.2298 for 7.6214, and Easy subtracts 1.2298
  // for 3.932.
  return Clamp(w[4] - (static_cast<int>(g) - 3) * w[5]);
}

double NextDifficulty(double d, Grade g) {
  const double next = d - w[6] * (static_cast<int>(g) - 3);
  return Clamp(w[7] * w[4] + (1 - w[7]) * next);  // drifts back towards the initial Good
}

double RecallStability(double d, double s, double r, Grade g) {
  const double hard = g == Grade::Hard ? w[15] : 1.0;
  const double easy = g == Grade::Easy ? w[16] : 1.0;
  // At r = 1 the exp(...) - 1 factor is 0, so a review with no time elapsed leaves the stability
  // as it was; the lower the recall, the larger the gain.
  return s * (1 + std::exp(w[8]) * (11 - d) * std::pow(s, -w[9]) * (std::exp(w[10] * (1 - r)) - 1) *
                      hard * easy);
}

double ForgetStability(double d, double s, double r) {
  const double after =
      w[11] * std::pow(d, -w[12]) * (std::pow(s + 1, w[13]) - 1) * std::exp(w[14] * (1 - r));
  // A failure must not lengthen the interval, which the formula alone could do for a small s.
  return std::min(s, after);
}

}  // namespace

Grade GradeOf(bool right, double recallMs, double medianRecallMs) {
  if (!right) return Grade::Again;
  if (medianRecallMs <= 0) return Grade::Good;
  if (recallMs > 2 * medianRecallMs) return Grade::Hard;
  if (2 * recallMs <= medianRecallMs) return Grade::Easy;
  return Grade::Good;
}

double Retrievability(const records::ItemMemory& memory, int day) {
  if (memory.reviews == 0) return 0;
  // A day before the last review counts as no time elapsed, keeping the base of the power at 1 or
  // above.
  const double elapsed = std::max(0, day - memory.lastDay);
  return std::pow(1 + kFactor * elapsed / std::max(memory.stability, kMinStability), kDecay);
}

records::ItemMemory Review(records::ItemMemory m, Grade grade, int day) {
  if (m.reviews == 0) {
    m.stability = w[static_cast<int>(grade) - 1];
    m.difficulty = InitialDifficulty(grade);
  } else {
    // Taken before any field changes; likewise stability is updated first, because its formulas
    // need the old difficulty.
    const double r = Retrievability(m, day);
    m.stability =
        std::max(kMinStability, grade == Grade::Again
                                    ? ForgetStability(m.difficulty, m.stability, r)
                                    : RecallStability(m.difficulty, m.stability, r, grade));
    m.difficulty = NextDifficulty(m.difficulty, grade);
  }
  // Checked before learnt is set below, so failures before the first right answer are not lapses
  // and cannot make a leech.
  if (grade == Grade::Again && m.learnt) ++m.lapses;
  if (grade != Grade::Again) m.learnt = true;
  ++m.reviews;
  m.lastDay = day;
  return m;
}

int IntervalDays(const records::ItemMemory& memory) {
  // An initial Again has stability 0.4872, which rounds to 0 and is raised to 1 day; an initial
  // Easy, 13.8206, gives 14.
  return std::max(1, static_cast<int>(std::lround(memory.stability)));
}

bool IsDue(const records::ItemMemory& memory, int day) {
  return memory.reviews > 0 && day - memory.lastDay >= IntervalDays(memory);
}

void AddTime(records::ItemMemory& memory, double ms) {
  // The first time is taken as it is, since averaging with 0 would pull it down; after 1000, a
  // time of 2000 gives 1100.
  memory.timeMs = memory.timeMs <= 0 ? ms : (1 - kTimeWeight) * memory.timeMs + kTimeWeight * ms;
}

}  // namespace learn
