#pragma once
// Password storage: a salted, deliberately slow hash, so the store never holds anything the
// typed password could be recovered from.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace accounts {

inline constexpr std::size_t kPasswordMaxBytes = 15;

// The self-describing hash text (algorithm, parameters, salt, digest) to keep in `pass`; nothing
// when the password is empty, longer than kPasswordMaxBytes, or the hashing itself failed.
std::optional<std::string> HashPassword(std::string_view password);

// True only when stored is a hash made by HashPassword (same cost parameters) from exactly this
// password.
bool VerifyPassword(std::string_view stored, std::string_view password);

}  // namespace accounts
