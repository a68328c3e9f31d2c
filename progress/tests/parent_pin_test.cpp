// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the parents' PIN as it is kept: a salted hash that the right PIN alone matches.
#include "parent_pin.h"

#include <gtest/gtest.h>

// The hash must be in the argon2id encoded form and must not contain the PIN's text. The wrong
// PINs are a changed digit, one digit too few, one too many, the empty string and a trailing
// space, so the comparison is exact and nothing is trimmed.
TEST(ParentPinTest, OnlyTheRightPinMatchesItsHashWhichNeverHoldsThePin) {
  const std::optional<std::string> hash = hash_pin("4711");
  ASSERT_TRUE(hash.has_value());
  EXPECT_TRUE(hash->starts_with("$argon2id$"));
  EXPECT_EQ(hash->find("4711"), std::string::npos);
  EXPECT_TRUE(pin_matches("4711", *hash));
  for (const char* wrong : {"4712", "471", "47111", "", "4711 "}) {
    EXPECT_FALSE(pin_matches(wrong, *hash)) << wrong;
  }
}

// Two hashes of the same PIN differ, so each one gets a salt of its own, and the later one still
// verifies.
TEST(ParentPinTest, EachHashHasASaltOfItsOwn) {
  const std::optional<std::string> first = hash_pin("1234");
  const std::optional<std::string> second = hash_pin("1234");
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_TRUE(pin_matches("1234", *second));
}

// An empty string, the bare PIN, half a hash and a hash padded with 200 characters must each
// simply fail to match.
TEST(ParentPinTest, ADamagedHashMatchesNoPin) {
  const std::string hash = hash_pin("1234").value();
  for (const std::string& damaged :
       {std::string(), std::string("1234"), hash.substr(0, hash.size() / 2),
        hash + std::string(200, 'x')}) {
    EXPECT_FALSE(pin_matches("1234", damaged)) << damaged;
  }
}
