// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the three choice counters: their cycles and their reset.
#include "wrap_counter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The values read after 0, 1, 2 ... steps from a fresh counter.
template <typename Counter>
std::vector<int> ValuesOverSteps(int steps) {
  Counter counter;
  std::vector<int> values{counter.value()};
  for (int step = 0; step < steps; ++step) {
    counter.advance();
    values.push_back(counter.value());
  }
  return values;
}

}  // namespace

TEST(WrapCounterTest, EachCounterStartsAtZeroAndCyclesFromOneToItsTop) {
  EXPECT_EQ(ValuesOverSteps<LayoutCounter>(9), (std::vector{0, 1, 2, 3, 4, 1, 2, 3, 4, 1}));
  EXPECT_EQ(ValuesOverSteps<MemoryLayoutCounter>(13),
            (std::vector{0, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1}));
  EXPECT_EQ(ValuesOverSteps<GroupCounter>(11), (std::vector{0, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1}));
}

TEST(WrapCounterTest, ResetReturnsToZeroAndTheCycleStartsAgainAtOne) {
  GroupCounter counter;
  for (int step = 0; step < 3; ++step) counter.advance();
  counter.reset();
  EXPECT_EQ(counter.value(), 0);
  counter.advance();
  EXPECT_EQ(counter.value(), 1);
}
