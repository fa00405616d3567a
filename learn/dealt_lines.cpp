#include "learn/dealt_lines.h"

#include <random>

namespace learn {

namespace {

// Fisher-Yates with the generator's own numbers, so a seed gives the same order everywhere.
void Shuffle(std::vector<std::string>& items, std::mt19937& random) {
  for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[random() % i]);
}

}  // namespace

std::vector<std::string> DealLines(const std::vector<std::string>& first,
                                   const std::vector<std::string>& pool, int lines,
                                   std::size_t lineBytes, std::uint32_t seed) {
  std::vector<std::string> dealt;
  if (pool.empty()) return dealt;
  std::mt19937 random(seed);
  std::vector<std::string> round(first.rbegin(), first.rend());  // dealt from the back
  std::string line;
  while (static_cast<int>(dealt.size()) < lines) {
    if (round.empty()) {
      round = pool;
      Shuffle(round, random);
    }
    if (line.size() + round.back().size() > lineBytes) {
      dealt.push_back(std::move(line));
      line.clear();
      continue;
    }
    line += round.back();
    round.pop_back();
  }
  return dealt;
}

}  // namespace learn
