// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the rounds' ids.
#include "round_id.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

TEST(RoundIdTest, IsARandomUuidInLowerCaseText) {
  // Only lower-case hex is matched. The third group must start with the version digit 4 and the
  // fourth with 8, 9, a or b, the marks of a random UUID.
  const std::regex version_4("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 10000; ++i) {
    const std::string id = new_round_id();
    ASSERT_TRUE(std::regex_match(id, version_4)) << id;
    seen.insert(id);
  }
  // Any repeat among the 10000 ids would leave the set smaller than 10000.
  EXPECT_EQ(seen.size(), 10000u);
}

// Same check as for new_round_id, but all 10000 ids come from one RoundIdBatch.
TEST(RoundIdTest, ABatchMakesIdsOfTheSameFormNoneAlike) {
  const std::regex version_4("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  RoundIdBatch batch;
  std::set<std::string> seen;
  for (int i = 0; i < 10000; ++i) {
    const std::string id = batch.next();
    ASSERT_TRUE(std::regex_match(id, version_4)) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 10000u);
}
