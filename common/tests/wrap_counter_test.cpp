// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the three choice counters: their cycles, their reset and their jump over many steps.
#include "wrap_counter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

// The values read after 0, 1, 2 ... steps from a fresh counter.
template <typename Counter>
std::vector<int> values_over_steps(int steps) {
  Counter counter;
  std::vector<int> values{counter.value()};
  for (int step = 0; step < steps; ++step) {
    counter.advance();
    values.push_back(counter.value());
  }
  return values;
}

// A counter after `start` single steps from a fresh one.
template <typename Counter>
Counter after_steps(int start) {
  Counter counter;
  for (int step = 0; step < start; ++step) counter.advance();
  return counter;
}

// From every value the counter takes (0 included), a jump of 0 .. three cycles and one step
// reaches what as many single steps reach.
template <typename Counter, int Top>
void expect_jumps_match_single_steps() {
  for (int start = 0; start <= Top; ++start) {
    for (int steps = 0; steps <= 3 * Top + 1; ++steps) {
      Counter stepped = after_steps<Counter>(start);
      for (int step = 0; step < steps; ++step) stepped.advance();
      Counter jumped = after_steps<Counter>(start);
      jumped.advance_by(static_cast<std::uint64_t>(steps));
      EXPECT_EQ(jumped.value(), stepped.value())
          << "top " << Top << ", from " << start << " steps, jump of " << steps;
    }
  }
}

// The value after `start` single steps and then a jump of `steps`.
template <typename Counter>
int value_after_jump(int start, std::uint64_t steps) {
  Counter counter = after_steps<Counter>(start);
  counter.advance_by(steps);
  return counter.value();
}

struct LongJumpCase {
  const char* what;
  int (*value_after_jump)(int start, std::uint64_t steps);
  int start;
  std::uint64_t steps;
  int expected;
};

constexpr std::uint64_t kYearOf10MsTicks = 365ull * 24 * 60 * 60 * 100;
constexpr std::uint64_t kYearOf100MsTicks = kYearOf10MsTicks / 10;
constexpr std::uint64_t kMostSteps = std::numeric_limits<std::uint64_t>::max();

// clang-format off
const LongJumpCase kLongJumpCases[] = {
    {"path, a year from 0",              &value_after_jump<LayoutCounter>,       0, kYearOf10MsTicks,      4},
    {"path, a year and one from 1",      &value_after_jump<LayoutCounter>,       1, kYearOf10MsTicks + 1,  2},
    {"words, a year from 0",             &value_after_jump<GroupCounter>,        0, kYearOf10MsTicks,      5},
    {"words, a year and two from 2",     &value_after_jump<GroupCounter>,        2, kYearOf10MsTicks + 2,  4},
    {"memory, a year from 0",            &value_after_jump<MemoryLayoutCounter>, 0, kYearOf100MsTicks,     6},
    {"memory, the most steps from 4",    &value_after_jump<MemoryLayoutCounter>, 4, kMostSteps,            1},
};
// clang-format on

}  // namespace

TEST(WrapCounterTest, EachCounterStartsAtZeroAndCyclesFromOneToItsTop) {
  EXPECT_EQ(values_over_steps<LayoutCounter>(9), (std::vector{0, 1, 2, 3, 4, 1, 2, 3, 4, 1}));
  EXPECT_EQ(values_over_steps<MemoryLayoutCounter>(13),
            (std::vector{0, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1}));
  EXPECT_EQ(values_over_steps<GroupCounter>(11), (std::vector{0, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1}));
}

TEST(WrapCounterTest, ResetReturnsToZeroAndTheCycleStartsAgainAtOne) {
  GroupCounter counter;
  for (int step = 0; step < 3; ++step) counter.advance();
  counter.reset();
  EXPECT_EQ(counter.value(), 0);
  counter.advance();
  EXPECT_EQ(counter.value(), 1);
}

TEST(WrapCounterTest, AJumpOfSomeStepsEndsWhereAsManySingleStepsEnd) {
  expect_jumps_match_single_steps<LayoutCounter, 4>();
  expect_jumps_match_single_steps<MemoryLayoutCounter, 6>();
  expect_jumps_match_single_steps<GroupCounter, 5>();
  expect_jumps_match_single_steps<WrapCounter<1>, 1>();
}

TEST(WrapCounterTest, AJumpOverAYearOfTicksLandsAtOnce) {
  for (const LongJumpCase& c : kLongJumpCases) {
    EXPECT_EQ(c.value_after_jump(c.start, c.steps), c.expected) << c.what;
  }
}
