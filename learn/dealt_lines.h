#pragma once
// Test lines dealt from items: the made texts (the drill, the course's lessons) are cut this way.

#include <cstdint>
#include <string>
#include <vector>

namespace learn {

// `lines` lines of at most lineBytes bytes, no item cut: first the items of first in their order,
// then rounds of pool, each round shuffled by a generator seeded with seed. Empty for an empty
// pool; an item longer than lineBytes must not be in either list.
std::vector<std::string> DealLines(const std::vector<std::string>& first,
                                   const std::vector<std::string>& pool, int lines,
                                   std::size_t lineBytes, std::uint32_t seed);

}  // namespace learn
