#include "ime/byte_search.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

std::size_t FindBytes(std::string_view text, std::string_view pattern, std::size_t from) {
  const std::size_t n = pattern.size();
  if (from > text.size() || text.size() - from < n) return std::string_view::npos;
  if (n == 0) return from;
  const char* s = text.data() + from;
  const std::size_t len = text.size() - from;
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i first = _mm_set1_epi8(pattern[0]);
  const __m128i last = _mm_set1_epi8(pattern[n - 1]);
  for (; i + n - 1 + 16 <= len; i += 16) {
    __m128i atFirst =
        _mm_cmpeq_epi8(first, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
    __m128i atLast =
        _mm_cmpeq_epi8(last, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + n - 1)));
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(atFirst, atLast)));
    while (mask != 0) {
      std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(mask));
      if (std::memcmp(s + at, pattern.data(), n) == 0) return from + at;
      mask &= mask - 1;
    }
  }
#endif
  std::string_view rest(s + i, len - i);
  std::size_t hit = rest.find(pattern);
  return hit == std::string_view::npos ? hit : from + i + hit;
}

namespace {

constexpr std::uint64_t kMaxText = std::uint64_t{1} << 40;  // places take the low 40 bits

std::uint64_t Key(char second, char third) {
  return static_cast<std::uint64_t>(static_cast<unsigned char>(second)) << 8 |
         static_cast<unsigned char>(third);
}

}  // namespace

LeadByteIndex::LeadByteIndex(std::string_view text, char lead) : text_(text.data()), lead_(lead) {
  if (text.size() < 3 || text.size() >= kMaxText) return;
  const char* const end = text.data() + text.size() - 2;  // a lead here has two bytes after it
  for (const char* at = text.data(); at < end;) {
    at = static_cast<const char*>(std::memchr(at, lead, static_cast<std::size_t>(end - at)));
    if (!at) break;
    places_.push_back(Key(at[1], at[2]) << 40 | static_cast<std::uint64_t>(at - text.data()));
    ++at;
  }
  std::sort(places_.begin(), places_.end());
}

std::size_t LeadByteIndex::Find(char second, char third, std::size_t from) const {
  if (from >= kMaxText) return std::string_view::npos;
  const std::uint64_t lowest = Key(second, third) << 40 | from;
  const auto hit = std::lower_bound(places_.begin(), places_.end(), lowest);
  if (hit == places_.end() || *hit >> 40 != Key(second, third)) return std::string_view::npos;
  return static_cast<std::size_t>(*hit & (kMaxText - 1));
}
