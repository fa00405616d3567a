#include "accounts/password.h"

#include <sodium.h>

#include <charconv>

namespace accounts {

namespace {

constexpr std::string_view kArgon2idPrefix = "$argon2id$";
// Today's costs for new hashes.
constexpr unsigned long long kOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr std::size_t kMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

bool AcceptablePassword(std::string_view password) {
  return !password.empty() && password.size() <= kPasswordMaxBytes;
}

// The number after key (such as "m=") in the cost part "$m=65536,t=2,p=1$" of a hash.
std::optional<unsigned long long> CostValue(std::string_view costs, std::string_view key) {
  std::size_t at = 0;
  while (at < costs.size()) {
    const std::size_t end = std::min(costs.find(',', at), costs.size());
    const std::string_view item = costs.substr(at, end - at);
    if (item.substr(0, key.size()) == key) {
      unsigned long long value = 0;
      const char* first = item.data() + key.size();
      const char* last = item.data() + item.size();
      const auto [stop, error] = std::from_chars(first, last, value);
      if (error != std::errc() || stop != last || first == last) return std::nullopt;
      return value;
    }
    at = end + 1;
  }
  return std::nullopt;
}

// An Argon2id hash whose costs a login can afford; anything else is no hash of ours.
bool AffordableArgon2id(std::string_view stored) {
  if (stored.substr(0, kArgon2idPrefix.size()) != kArgon2idPrefix) return false;
  // "$argon2id$v=19$m=...,t=...,p=...$salt$digest": the cost part is the third field.
  const std::size_t costsStart = stored.find('$', kArgon2idPrefix.size());
  if (costsStart == std::string_view::npos) return false;
  const std::size_t costsEnd = stored.find('$', costsStart + 1);
  if (costsEnd == std::string_view::npos) return false;
  const std::string_view costs = stored.substr(costsStart + 1, costsEnd - costsStart - 1);
  const std::optional<unsigned long long> memKiB = CostValue(costs, "m=");
  const std::optional<unsigned long long> passes = CostValue(costs, "t=");
  return memKiB && passes && *memKiB <= kMaxPasswordMemLimit / 1024 &&
         *passes <= kMaxPasswordOpsLimit;
}

// The stored text as the library reads it (NUL-terminated); nothing when it cannot be one of our
// hashes at all.
std::optional<std::string> Terminated(std::string_view stored) {
  if (stored.empty() || stored.size() >= crypto_pwhash_STRBYTES ||
      stored.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  return std::string(stored);
}

}  // namespace

std::optional<std::string> HashPassword(std::string_view password) {
  if (!AcceptablePassword(password) || !SodiumReady()) return std::nullopt;
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, password.data(), password.size(), kOpsLimit, kMemLimit) != 0) {
    return std::nullopt;  // out of memory
  }
  return std::string(out);
}

bool VerifyPassword(std::string_view stored, std::string_view password) {
  if (!AcceptablePassword(password) || !SodiumReady()) return false;
  const std::optional<std::string> hash = Terminated(stored);
  // Costs are read before any work is done: a tampered store must not make a login spend
  // gigabytes or minutes.
  if (!hash || !AffordableArgon2id(*hash) ||
      crypto_pwhash_str_needs_rehash(hash->c_str(), kOpsLimit, kMemLimit) < 0) {
    return false;
  }
  return crypto_pwhash_str_verify(hash->c_str(), password.data(), password.size()) == 0;
}

bool PasswordNeedsRehash(std::string_view stored) {
  if (!SodiumReady()) return false;
  const std::optional<std::string> hash = Terminated(stored);
  return hash && AffordableArgon2id(*hash) &&
         crypto_pwhash_str_needs_rehash(hash->c_str(), kOpsLimit, kMemLimit) == 1;
}

}  // namespace accounts
