#include "accounts/password.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include "platform/gbk.h"

namespace accounts {
namespace {

TEST(PasswordTest, HashVerifiesOnlyTheSamePassword) {
  const std::string chinese = gbk::FromUtf8("密码七");
  for (const std::string& password :
       {std::string("a"), std::string("123456789012345"), chinese, std::string("with space")}) {
    const std::optional<std::string> stored = HashPassword(password);
    ASSERT_TRUE(stored.has_value()) << password;
    EXPECT_EQ(stored->rfind("$argon2id$", 0), 0u) << *stored;
    if (password.size() > 3) {
      EXPECT_EQ(stored->find(password), std::string::npos) << *stored;
    }
    EXPECT_TRUE(VerifyPassword(*stored, password)) << password;
    EXPECT_FALSE(VerifyPassword(*stored, password + "x")) << password;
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

TEST(PasswordTest, HashWithOtherCostParametersIsNotTrusted) {
  // A store edited by hand could ask for any amount of memory and time; only ours are accepted.
  char other[crypto_pwhash_STRBYTES];
  ASSERT_EQ(crypto_pwhash_str(other, "pw", 2, crypto_pwhash_OPSLIMIT_INTERACTIVE + 1,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE),
            0);
  ASSERT_EQ(crypto_pwhash_str_verify(other, "pw", 2), 0);  // a valid hash of "pw"...
  EXPECT_FALSE(VerifyPassword(other, "pw"));               // ...but not on our terms
}

}  // namespace
}  // namespace accounts
