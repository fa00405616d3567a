#include "accounts/password.h"

#include <sodium.h>

namespace accounts {

namespace {

bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

bool AcceptablePassword(std::string_view password) {
  return !password.empty() && password.size() <= kPasswordMaxBytes;
}

}  // namespace

std::optional<std::string> HashPassword(std::string_view password) {
  if (!AcceptablePassword(password) || !SodiumReady()) return std::nullopt;
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    return std::nullopt;  // out of memory
  }
  return std::string(out);
}

bool VerifyPassword(std::string_view stored, std::string_view password) {
  if (!AcceptablePassword(password) || !SodiumReady()) return false;
  // The library reads a NUL-terminated text: a stored value with a NUL inside is no hash of ours.
  if (stored.empty() || stored.size() >= crypto_pwhash_STRBYTES ||
      stored.find('\0') != std::string_view::npos) {
    return false;
  }
  const std::string terminated(stored);
  // Only our own parameters: a tampered store must not make a login spend gigabytes or minutes.
  if (crypto_pwhash_str_needs_rehash(terminated.c_str(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                     crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    return false;
  }
  return crypto_pwhash_str_verify(terminated.c_str(), password.data(), password.size()) == 0;
}

}  // namespace accounts
