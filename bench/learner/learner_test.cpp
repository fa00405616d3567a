// The simulated learner: its memory against ACT-R's exact sum, what practice and rest do to it, how
// a test is typed, and where a strategy stood at a share of the goal.

#include <gtest/gtest.h>

#include <cmath>
#include <unordered_map>

#include "bench/learner/simulation.h"

namespace {

struct Schedule {
  const char* name;
  int practices;
  double apartS;     // between two practices
  double askAfterS;  // after the last one
};

TEST(LearnerMemory, ActivationFollowsTheExactSumOfPractices) {
  const Schedule schedules[] = {
      {"three, exact", 3, 10, 5},
      {"as many as kept exactly", sim::Memory::kRecent, 30, 60},
      {"fifty a minute apart, an hour later", 50, 60, 3600},
      {"two hundred ten seconds apart, a day later", 200, 10, 86400},
  };
  for (const Schedule& s : schedules) {
    sim::Memory memory;
    double sum = 0;
    const double last = (s.practices - 1) * s.apartS, now = last + s.askAfterS;
    for (int i = 0; i < s.practices; ++i) {
      memory.Practise(i * s.apartS);
      sum += std::pow(now - i * s.apartS, -0.5);
    }
    const double tolerance = s.practices <= sim::Memory::kRecent ? 1e-9 : 0.05;
    EXPECT_NEAR(memory.Activation(now, 0.5), std::log(sum), tolerance) << s.name;
  }
  EXPECT_TRUE(std::isinf(sim::Memory().Activation(100, 0.5)));
}

TEST(LearnerMemory, PracticeStrengthensAndTimeWeakens) {
  sim::Memory once, often;
  once.Practise(0);
  for (int i = 0; i < 30; ++i) often.Practise(i * 20.0);
  EXPECT_GT(often.Activation(600, 0.5), once.Activation(600, 0.5));
  EXPECT_GT(often.Activation(600, 0.5), often.Activation(6000, 0.5));
}

class LearnerTyping : public ::testing::Test {
 protected:
  // 中 by its level-1 code, 国 by its own; the comma has no code: punctuation.
  std::unordered_map<std::string, sim::Way> ways_ = {{"\xD6\xD0", {"k", 2}},
                                                     {"\xB9\xFA", {"l", 2}}};
  sim::LearnerModel model_;
};

TEST_F(LearnerTyping, PractiseMakesFastAndRightRestMakesSlow) {
  sim::Learner learner(model_, ways_, 7);
  const std::vector<std::string> line = {"\xD6\xD0\xB9\xFA\xA3\xAC"};  // 中国，
  const records::TestDetail first = learner.Type(line, 1e9, false, 1'000'000);
  ASSERT_EQ(first.chars.size(), 3u);
  // Never seen: no recall at once, slow keys.
  EXPECT_GE(first.chars[0].recallMs,
            std::llround(1000 * model_.latencyS * std::exp(-model_.threshold)));
  EXPECT_EQ(first.chars[0].keys.size(), 2u);
  EXPECT_EQ(first.chars[2].keys.size(), 1u);
  EXPECT_EQ(first.chars[2].code, "");

  for (int i = 0; i < 200; ++i) learner.Type(line, 1e9, false, 1'000'000);
  const records::TestDetail practised = learner.Type(line, 1e9, false, 1'000'000);
  const auto& c = practised.chars[0];
  EXPECT_LT(c.recallMs + c.executionMs, 1000);
  EXPECT_GE(learner.RecallChance("\xD6\xD0"), 0.95);
  EXPECT_EQ(learner.RecallChance("\xA3\xAC"), 0);  // nothing to recall

  const double before = learner.RecallChance("\xD6\xD0");
  for (int night = 0; night < 60; ++night) learner.Rest(86400, true);
  EXPECT_LT(learner.RecallChance("\xD6\xD0"), before);
}

TEST_F(LearnerTyping, ATestStopsAtItsTimeOrTheCapAndWrapsOnlyWhenAsked) {
  const std::vector<std::string> lines = {"\xD6\xD0\xB9\xFA", "\xD6\xD0"};
  {
    sim::Learner learner(model_, ways_, 1);
    EXPECT_EQ(learner.Type(lines, 1e9, false, 1'000'000).chars.size(), 3u);
  }
  {
    sim::Learner learner(model_, ways_, 1);
    const records::TestDetail test = learner.Type(lines, 60, true, 1'000'000);
    EXPECT_GT(test.chars.size(), 3u);  // round again
    EXPECT_GE(learner.PractisedS(), 60);
  }
  {
    sim::Learner learner(model_, ways_, 1);
    learner.Type(lines, 1e9, true, 9);
    EXPECT_GE(learner.Keystrokes(), 9);
    EXPECT_LE(learner.Keystrokes(), 10);  // stops at the character that reaches the cap
  }
}

TEST(LearnerOutcome, KeystrokesAtAShareOfTheGoal) {
  sim::Outcome outcome;
  outcome.goalSize = 4;
  outcome.masteredAt = {100, 250, 900};
  const struct {
    double share;
    std::int64_t keystrokes;
  } cases[] = {{0, 0}, {0.25, 100}, {0.5, 250}, {0.6, 900}, {0.75, 900}, {1, -1}};
  for (const auto& c : cases) EXPECT_EQ(outcome.KeystrokesAt(c.share), c.keystrokes) << c.share;
  EXPECT_DOUBLE_EQ(outcome.Share(), 0.75);
}

}  // namespace
