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

// The most a stored hash may ask of a login: above today's costs, so hashes made after a later
// library raised its defaults still verify, and bounded, so a store edited by hand cannot make a
// login use huge amounts of memory or time.
inline constexpr std::size_t kMaxPasswordMemLimit = std::size_t{256} << 20;  // bytes
inline constexpr unsigned long long kMaxPasswordOpsLimit = 4;                // passes

// True only when stored is an Argon2id hash within those limits, made from exactly this password.
bool VerifyPassword(std::string_view stored, std::string_view password);

// True when stored is a hash VerifyPassword would take but with costs other than today's: after a
// successful login it is replaced by a new HashPassword of the same password.
bool PasswordNeedsRehash(std::string_view stored);

}  // namespace accounts
