/*
 * Searches bytes in two ways. FindBytes scans the text, using vector compares to pick candidates
 * and memcmp to confirm them, and leaves the tail to the standard search. LeadByteIndex sorts the
 * places of one byte once, by a key of the next two bytes and the place, so that Find is a binary
 * search whose result is also the earliest place.
 */
#include "ime/byte_search.h"

#include <algorithm>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

std::size_t FindBytes(std::string_view text, std::string_view pattern, std::size_t from) {
  const std::size_t n = pattern.size();
  // The first test keeps the subtraction from wrapping around.
  if (from > text.size() || text.size() - from < n) return std::string_view::npos;
  if (n == 0) return from;
  const char* s = text.data() + from;
  const std::size_t len = text.size() - from;
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i first = _mm_set1_epi8(pattern[0]);
  const __m128i last = _mm_set1_epi8(pattern[n - 1]);
  // Both loads must stay inside the text: with n = 3, a round needs 18 bytes from i on.
  for (; i + n - 1 + 16 <= len; i += 16) {
    __m128i atFirst =
        _mm_cmpeq_epi8(first, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
    __m128i atLast =
        _mm_cmpeq_epi8(last, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + n - 1)));
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(atFirst, atLast)));
    while (mask != 0) {
      // Bit k stands for place i + k, and the lowest is tried first, so the first hit is the
      // earliest.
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

// A place's two bytes after the lead, then the place: the index's order.
std::uint64_t SortKey(const char* text, std::uint32_t place) {
  // The unsigned casts keep bytes from 0x80 up from spreading sign bits: B0 A1 after a lead at
  // place 5 gives 0xB0A100000005.
  return static_cast<std::uint64_t>(static_cast<unsigned char>(text[place + 1])) << 40 |
         static_cast<std::uint64_t>(static_cast<unsigned char>(text[place + 2])) << 32 | place;
}

}  // namespace

LeadByteIndex::LeadByteIndex(std::string_view text, char lead) : text_(text.data()) {
  // Under 3 bytes, the size minus 2 below could wrap; places must fit 32 bits.
  if (text.size() < 3 || text.size() > std::numeric_limits<std::uint32_t>::max()) return;
  const char* const end = text.data() + text.size() - 2;  // a lead here has two bytes after it
  for (const char* at = text.data(); at < end;) {
    at = static_cast<const char*>(std::memchr(at, lead, static_cast<std::size_t>(end - at)));
    if (!at) break;
    places_.push_back(static_cast<std::uint32_t>(at - text.data()));
    ++at;
  }
  // The bytes are read from the text itself rather than kept: half the index's size.
  std::sort(places_.begin(), places_.end(), [this](std::uint32_t a, std::uint32_t b) {
    return SortKey(text_, a) < SortKey(text_, b);
  });
}

std::size_t LeadByteIndex::Find(char second, char third, std::size_t from) const {
  // A larger from would spill into the key's byte fields.
  if (from > std::numeric_limits<std::uint32_t>::max()) return std::string_view::npos;
  const std::uint64_t lowest =
      static_cast<std::uint64_t>(static_cast<unsigned char>(second)) << 40 |
      static_cast<std::uint64_t>(static_cast<unsigned char>(third)) << 32 | from;
  const auto hit = std::lower_bound(
      places_.begin(), places_.end(), lowest,
      [this](std::uint32_t place, std::uint64_t key) { return SortKey(text_, place) < key; });
  // The lower bound may already belong to another byte pair, so both bytes are compared.
  if (hit == places_.end() || text_[*hit + 1] != second || text_[*hit + 2] != third)
    return std::string_view::npos;
  return *hit;
}
