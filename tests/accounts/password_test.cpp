/*
 * Checks that passwords are hashed, verified and flagged for a new hash as the accounts need it,
 * using the real libsodium. Ordinary hashes come from HashPassword and go back through
 * VerifyPassword. Hashes with other costs or another algorithm are made by calling libsodium
 * directly, or by editing the text of a good hash. The hash text carries its own salt and costs,
 * so the tests share no state and need no order among themselves.
 */
#include "accounts/password.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <cstring>

#include "platform/gbk.h"

namespace accounts {
namespace {

TEST(PasswordTest, HashVerifiesOnlyTheSamePassword) {
  const std::string chinese = gbk::FromUtf8("密码七");
  // The digits are 15 bytes, the longest password accepted, and the Chinese one is three
  // characters but six bytes in GBK.
  for (const std::string& password :
       {std::string("a"), std::string("123456789012345"), chinese, std::string("with space")}) {
    const std::optional<std::string> stored = HashPassword(password);
    ASSERT_TRUE(stored.has_value()) << password;
    EXPECT_EQ(stored->rfind("$argon2id$", 0), 0u) << *stored;
    // The password "a" is left out because that letter occurs in every such hash, in the word
    // argon2id itself.
    if (password.size() > 3) {
      EXPECT_EQ(stored->find(password), std::string::npos) << *stored;
    }
    EXPECT_TRUE(VerifyPassword(*stored, password)) << password;
    EXPECT_FALSE(VerifyPassword(*stored, password + "x")) << password;
    // For "a" the shortened password is empty, and for the 15 digits the lengthened one above has
    // 16 bytes, so both ends of the length range are crossed here as well.
    EXPECT_FALSE(VerifyPassword(*stored, password.substr(0, password.size() - 1))) << password;
  }
}

TEST(PasswordTest, SpacesCountLikeAnyOtherByte) {
  const std::optional<std::string> stored = HashPassword("a b");
  ASSERT_TRUE(stored.has_value());
  EXPECT_FALSE(VerifyPassword(*stored, "ab"));
  EXPECT_FALSE(VerifyPassword(*stored, "a  b"));
}

TEST(PasswordTest, SaltMakesEveryHashDifferent) {
  const std::optional<std::string> first = HashPassword("same");
  const std::optional<std::string> second = HashPassword("same");
  ASSERT_TRUE(first && second);
  // Equal passwords give different texts, so stored values cannot be compared with each other; a
  // check has to go through VerifyPassword.
  EXPECT_NE(*first, *second);
  EXPECT_TRUE(VerifyPassword(*second, "same"));
}

TEST(PasswordTest, OutsideTheLengthLimitsNothingIsHashedOrAccepted) {
  EXPECT_FALSE(HashPassword("").has_value());
  EXPECT_FALSE(HashPassword("1234567890123456").has_value());
  const std::optional<std::string> stored = HashPassword("123456789012345");
  ASSERT_TRUE(stored.has_value());
  // A longer text that begins with the real password must not slip through.
  EXPECT_FALSE(VerifyPassword(*stored, "1234567890123456"));
  EXPECT_FALSE(VerifyPassword(*stored, ""));
}

TEST(PasswordTest, StoredValuesThatAreNoHashAreRejected) {
  const std::optional<std::string> real = HashPassword("pw");
  ASSERT_TRUE(real.has_value());
  // The fifth value is a good hash followed by a zero byte and more text: read as a C string it
  // would end at the zero and pass, so the full length has to count. The last one is longer than
  // the crypto_pwhash_STRBYTES a hash may take.
  const std::string cases[] = {
      "",
      "pw",
      "$argon2id$garbage",
      real->substr(0, real->size() - 4),
      *real + std::string(1, '\0') + "tail",
      std::string(200, 'a'),
  };
  for (const std::string& stored : cases) {
    EXPECT_FALSE(VerifyPassword(stored, "pw")) << "stored: " << stored;
  }
}

// Memory is given in bytes, but the hash text states it in KiB: 8 MiB appears as m=8192.
std::string HashWith(const char* password, unsigned long long passes, std::size_t memory) {
  char out[crypto_pwhash_STRBYTES];
  EXPECT_EQ(crypto_pwhash_str(out, password, std::strlen(password), passes, memory), 0);
  return out;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from << " in " << text;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Hashes made with other costs (an older or a later library) are accepted up to a ceiling and
// flagged for a new hash; beyond the ceiling nothing is computed and nothing is accepted.
TEST(PasswordTest, OtherCostsAreAcceptedUpToACeiling) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  const std::string today =
      HashWith("pw", crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
  // The edits below search for these exact pieces of text, so the test stops here if the
  // interactive costs are not 64 MiB (65536 KiB) and two passes.
  ASSERT_NE(today.find("$m=65536,t=2,p=1$"), std::string::npos) << today;
  struct Case {
    const char* what;
    std::string stored;
    bool accepted;
    // The flag is true for accepted hashes whose costs differ from today's, higher ones included.
    // It is false for refused hashes too, so it says nothing about whether a hash is good.
    bool rehash;
  } cases[] = {
      {"today's costs", today, true, false},
      {"the least costs", HashWith("pw", 1, 8 * kMiB), true, true},
      {"more passes", HashWith("pw", 3, 16 * kMiB), true, true},
      {"passes at the ceiling", HashWith("pw", 4, 8 * kMiB), true, true},
      {"memory at the ceiling", HashWith("pw", 1, 256 * kMiB), true, true},
      {"memory above the ceiling", Replaced(today, "m=65536,", "m=262145,"), false, false},
      {"four gigabytes", Replaced(today, "m=65536,", "m=4194304,"), false, false},
      {"passes above the ceiling", Replaced(today, ",t=2,", ",t=5,"), false, false},
      {"a huge number of passes", Replaced(today, ",t=2,", ",t=4294967295,"), false, false},
      {"no memory cost", Replaced(today, "m=65536,", ""), false, false},
      {"a cost that is no number", Replaced(today, ",t=2,", ",t=2x,"), false, false},
  };
  // The ceiling is four passes and 256 MiB, which is 262144 KiB, so m=262145 is the first value
  // over it.
  for (const Case& c : cases) {
    EXPECT_EQ(VerifyPassword(c.stored, "pw"), c.accepted) << c.what << ": " << c.stored;
    EXPECT_EQ(PasswordNeedsRehash(c.stored), c.rehash) << c.what;
    if (c.accepted) EXPECT_FALSE(VerifyPassword(c.stored, "px")) << c.what;
  }
}

TEST(PasswordTest, OnlyArgon2idIsTrusted) {
  char argon2i[crypto_pwhash_STRBYTES];
  ASSERT_EQ(crypto_pwhash_argon2i_str(argon2i, "pw", 2, crypto_pwhash_argon2i_OPSLIMIT_INTERACTIVE,
                                      crypto_pwhash_argon2i_MEMLIMIT_INTERACTIVE),
            0);
  // libsodium's own check takes this hash, so the refusal below comes from VerifyPassword looking
  // at the kind of hash.
  ASSERT_EQ(crypto_pwhash_str_verify(argon2i, "pw", 2), 0);  // a valid hash of "pw"...
  EXPECT_FALSE(VerifyPassword(argon2i, "pw"));               // ...but not of our kind
  EXPECT_FALSE(PasswordNeedsRehash(argon2i));
  EXPECT_FALSE(PasswordNeedsRehash("pw"));
  EXPECT_FALSE(PasswordNeedsRehash(""));
}

}  // namespace
}  // namespace accounts
