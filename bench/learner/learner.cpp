/*
 * Models one person typing, character by character, on a clock of their own. Type hands each
 * character to TypeChar, which turns the activation of its Memory into a chance to recall, a
 * recall time and a typing time, then records the practice and moves the clock on. Rest moves the
 * clock alone, so memories fade. The random decisions draw from one seeded source, so changing the
 * number or order of draws changes the results that follow.
 */
#include "bench/learner/learner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "ime/code_ways.h"
#include "platform/gbk.h"

namespace sim {

namespace {

constexpr double kShortestAge = 1.0;  // a practice counts as at least a second old

}  // namespace

void Memory::Practise(double now) {
  if (count_ == 0) first_ = now;
  recent_[next_] = now;
  next_ = (next_ + 1) % kRecent;
  ++count_;
}

double Memory::Activation(double now, double decay) const {
  if (count_ == 0) return -std::numeric_limits<double>::infinity();
  const int exact = std::min(count_, kRecent);
  double sum = 0;
  double oldestAge = 0;
  for (int i = 0; i < exact; ++i) {
    // Steps back from the newest: with next_ 2 and i 3 the slot is (2 - 1 - 3 + 8) % 8 = 6. The
    // floor matters because a character typed twice running has an age of about zero, whose
    // negative power would be infinite.
    const double age = std::max(kShortestAge, now - recent_[(next_ - 1 - i + kRecent) % kRecent]);
    sum += std::pow(age, -decay);
    oldestAge = age;
  }
  if (count_ > kRecent) {
    const double firstAge = std::max(kShortestAge, now - first_);
    // The older practices count as spread evenly between the two ages. When both sit at the
    // one-second floor the divisor would be zero, so the other branch gives them all the same age.
    if (firstAge > oldestAge)
      sum += (count_ - kRecent) * (std::pow(firstAge, 1 - decay) - std::pow(oldestAge, 1 - decay)) /
             ((1 - decay) * (firstAge - oldestAge));
    else
      sum += (count_ - kRecent) * std::pow(oldestAge, -decay);
  }
  return std::log(sum);
}

std::unordered_map<std::string, Way> CharacterWays(const CodeTable& table) {
  std::set<std::string, std::less<>> chars;
  for (int part = 1; part <= table.PartCount(); ++part)
    ForEachEntry(table.Part(part), [&](std::string_view, std::string_view word) {
      if (word.size() == 2 && !gbk::IsSingle(word[0])) chars.emplace(word);
      return true;
    });
  std::unordered_map<std::string, Way> ways;
  for (const auto& [ch, found] : WaysToType(table, chars))
    if (!found.empty()) ways[ch] = {found.front().code, found.front().keys};
  return ways;
}

std::uint64_t Random::Next() {
  // splitmix64
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

Learner::Learner(const LearnerModel& model, const std::unordered_map<std::string, Way>& ways,
                 std::uint64_t seed)
    : model_(model), ways_(ways), random_(seed) {}

double Learner::RecallChance(const std::string& ch) const {
  auto found = memory_.find(ch);
  if (found == memory_.end()) return 0;
  const double a = found->second.Activation(now_, model_.decay);
  return 1 / (1 + std::exp(-(a - model_.threshold) / model_.noise));
}

records::CharDetail Learner::TypeChar(const std::string& ch) {
  records::CharDetail c;
  c.expected = ch;
  const auto way = ways_.find(ch);
  double recallS = 0, executionS = 0;
  bool right = true;
  if (way == ways_.end()) {
    // Punctuation (or a character the table lacks): one key, nothing to recall.
    c.keys.assign(1, '?');
    executionS = model_.punctuationS;
    right = random_.Uniform() >= model_.slipPerKey;
  } else {
    Memory& memory = memory_[ch];
    // A character never typed has activation minus infinity, which makes the chance exactly 0 and
    // leads to the failed recall below.
    const double a = memory.Activation(now_, model_.decay);
    const double chance = 1 / (1 + std::exp(-(a - model_.threshold) / model_.noise));
    if (random_.Uniform() < chance) {
      recallS = model_.latencyS * std::exp(-a);
    } else {
      recallS = model_.latencyS * std::exp(-model_.threshold);
      if (random_.Uniform() < model_.guessShare)
        right = false;
      else
        recallS += model_.hintS;
    }
    const int keys = way->second.keys;
    // With the default model the first practice costs 0.12 + 0.38 = 0.5 s a key, the 32nd 0.12 +
    // 0.38 / 4 = 0.215 s.
    const double perKey =
        model_.keyFloorS +
        model_.keyGainS * std::pow(static_cast<double>(memory.Practices() + 1), -model_.keyPower);
    executionS = keys * perKey;
    if (right) right = random_.Uniform() >= 1 - std::pow(1 - model_.slipPerKey, keys);
    // Stamped with the moment the typing ends, and only after the activation was read, so a
    // character does not help its own recall. Wrong answers count as practice too.
    memory.Practise(now_ + recallS + executionS);
    c.code = way->second.code;
    c.keys = c.code;
    c.keys.resize(static_cast<std::size_t>(keys), ' ');
    c.shortestCode = c.code;
    c.shortestKeys = keys;
  }
  c.right = right;
  // A wrong character: one that is not the expected one.
  c.typed = right ? ch : (ch == "\xB4\xED" ? "\xB6\xD4" : "\xB4\xED");  // 错, 对
  c.recallMs = std::llround(recallS * 1000);
  c.executionMs = std::llround(executionS * 1000);
  keystrokes_ += static_cast<std::int64_t>(c.keys.size());
  now_ += recallS + executionS;
  practisedS_ += recallS + executionS;
  return c;
}

records::TestDetail Learner::Type(const std::vector<std::string>& lines, double limitS, bool wrap,
                                  std::int64_t keyCap) {
  records::TestDetail test;
  test.chinese = true;
  const double start = practisedS_;
  bool typedAny = false;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const std::string& line = lines[l];
    for (std::size_t i = 0; i < line.size();) {
      const std::size_t width = std::max<std::size_t>(1, gbk::CharWidthAt(line, i));
      test.chars.push_back(TypeChar(line.substr(i, width)));
      typedAny = true;
      i += width;
      // Checked after each character, so a non-empty text yields at least one. The time counts
      // from the start of this call, the keystrokes over the learner's whole life.
      if (practisedS_ - start >= limitS || keystrokes_ >= keyCap) return test;
    }
    // The loop's increment turns this into 0. Without typedAny, lines that are all empty would go
    // round for ever.
    if (wrap && l + 1 == lines.size() && typedAny) l = static_cast<std::size_t>(-1);
  }
  return test;
}

void Learner::Rest(double seconds, bool betweenSessions) {
  now_ += betweenSessions ? seconds * model_.betweenSessions : seconds;
}

}  // namespace sim
