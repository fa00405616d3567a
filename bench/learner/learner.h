#pragma once
// A simulated Wubi learner: per character a memory of its code that decays and strengthens with
// practice, a recall time that falls as the memory strengthens, keys that get faster with
// practice, and slips at a fixed rate. It types a test line by line and leaves the detail the
// trainer would keep.
//
// Memory: ACT-R's base-level activation (Anderson & Lebiere 1998),
//   A = ln(sum over past practices j of t_j^-d),  t_j = seconds since practice j,  d = 0.5,
// with Petrov's (2006) hybrid approximation: the kRecent latest practices exactly, the older ones
//   (n - k)(t_n^(1-d) - t_k^(1-d)) / ((1 - d)(t_n - t_k)).
// Time between practice sessions counts as kBetweenSessions of its length (Anderson, Fincham &
// Douglass 1999; Pavlik & Anderson 2005, h = 0.025): without it the model forgets overnight what a
// person keeps. The code is recalled with probability 1 / (1 + e^(-(A - tau) / s)) after
// F e^-A seconds (ACT-R's retrieval probability and latency). Keys: a power law of practice,
// a + b N^-c seconds a key, N the character's practices so far (Newell & Rosenbloom 1981).

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "ime/code_table.h"
#include "records/test_detail.h"

namespace sim {

struct LearnerModel {
  double decay = 0.5;              // d
  double threshold = -0.7;         // tau
  double noise = 0.25;             // s
  double latencyS = 0.6;           // F
  double betweenSessions = 0.025;  // h
  double guessShare = 0.3;         // of failed recalls: a wrong code instead of the key hint
  double hintS = 1.5;              // reading the lit keys of a code not recalled
  double keyFloorS = 0.12;         // a
  double keyGainS = 0.38;          // b
  double keyPower = 0.4;           // c
  double slipPerKey = 0.01;        // a wrong key that commits a wrong character
  double punctuationS = 0.4;       // one key, nothing to recall
};

// One character's memory: its practice times in the learner's clock (seconds).
class Memory {
 public:
  static constexpr int kRecent = 8;
  void Practise(double now);
  // -infinity before the first practice.
  double Activation(double now, double decay) const;
  int Practices() const { return count_; }

 private:
  double recent_[kRecent] = {};  // ring, newest at (next_ - 1)
  int next_ = 0;
  int count_ = 0;
  double first_ = 0;
};

// The shortest way to type each single character of the table.
struct Way {
  std::string code;
  int keys = 0;
};
std::unordered_map<std::string, Way> CharacterWays(const CodeTable& table);

// A random number source that gives the same numbers for a seed everywhere.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  std::uint64_t Next();
  double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  std::uint32_t Seed() { return static_cast<std::uint32_t>(Next() >> 32); }

 private:
  std::uint64_t state_;
};

class Learner {
 public:
  Learner(const LearnerModel& model, const std::unordered_map<std::string, Way>& ways,
          std::uint64_t seed);

  // Types lines (GBK) until their end or until limitS seconds have passed or the keystrokes
  // reach keyCap; wrap starts again at the first line when the lines run out. The detail is the
  // trainer's: a character right or wrong, its keys, recall and execution times.
  records::TestDetail Type(const std::vector<std::string>& lines, double limitS, bool wrap,
                           std::int64_t keyCap);

  // Time passes without practice: a pause between tests, or the night.
  void Rest(double seconds, bool betweenSessions);

  std::int64_t Keystrokes() const { return keystrokes_; }
  double PractisedS() const { return practisedS_; }
  Random& Dice() { return random_; }
  // Chance to recall a character's code right now (for the report on what is retained).
  double RecallChance(const std::string& ch) const;

 private:
  records::CharDetail TypeChar(const std::string& ch);

  LearnerModel model_;
  const std::unordered_map<std::string, Way>& ways_;
  Random random_;
  std::unordered_map<std::string, Memory> memory_;
  double now_ = 0;  // the learner's clock, sessions apart shrunk by betweenSessions
  double practisedS_ = 0;
  std::int64_t keystrokes_ = 0;
};

}  // namespace sim
