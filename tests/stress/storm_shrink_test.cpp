// SPDX-License-Identifier: GPL-3.0-or-later
// The shrinking of a failing storm, on a made-up failure: a list fails while it holds two marked
// events; each trial moves a clock of the test's own by a second.
#include "storm_shrink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace {

using namespace std::chrono_literals;

constexpr std::size_t kLength = 1000;
constexpr std::size_t kFirstCauseAt = 137, kSecondCauseAt = 812;
constexpr StormEvent kFirstCause{StormKind::close_box, 1, 0, 0};
constexpr StormEvent kSecondCause{StormKind::type_text, 2, 0, 0};

StormEvents ticks_with_both_causes() {
  StormEvents events(kLength, StormEvent{StormKind::tick, 0, 1, 0});
  events[kFirstCauseAt] = kFirstCause;
  events[kSecondCauseAt] = kSecondCause;
  return events;
}

bool holds(const StormEvents& events, const StormEvent& event) {
  return std::find(events.begin(), events.end(), event) != events.end();
}

// The made-up failure and the clock it moves.
struct FakeStorm {
  std::chrono::steady_clock::time_point clock{};
  int trials = 0;

  ShrunkStorm shrink(std::optional<std::size_t> failed_at, int max_trials,
                     std::chrono::seconds time) {
    const ShrinkLimits limits{max_trials, time, [this] { return clock; }};
    const auto fails = [this](const StormEvents& events) {
      ++trials;
      clock += 1s;
      return holds(events, kFirstCause) && holds(events, kSecondCause);
    };
    return shrink_storm(ticks_with_both_causes(), fails, failed_at, limits);
  }
};

struct LimitCase {
  const char* name;
  int max_trials;
  std::chrono::seconds time;
  bool minimal;
};

// clang-format off
const LimitCase kLimitCases[] = {
    {"WithinBothLimits",   600, 3600s, true},
    {"PastItsTime",        600,   10s, false},
    {"WithNoTimeAtAll",    600,    0s, false},
    {"PastItsTrials",        5, 3600s, false},
};
// clang-format on

// Names the case in test output instead of dumping its bytes.
void PrintTo(const LimitCase& limit, std::ostream* out) {
  *out << limit.name;
}

class StormShrinkLimits : public testing::TestWithParam<LimitCase> {};

}  // namespace

TEST_P(StormShrinkLimits, KeepsAFailingListAndSaysWhetherItIsMinimal) {
  const LimitCase& limit = GetParam();
  FakeStorm storm;
  const ShrunkStorm shrunk = storm.shrink(std::nullopt, limit.max_trials, limit.time);
  EXPECT_TRUE(holds(shrunk.events, kFirstCause) && holds(shrunk.events, kSecondCause));
  EXPECT_EQ(shrunk.minimal, limit.minimal);
  EXPECT_LE(storm.trials, std::min<long long>(limit.max_trials, limit.time.count()));
  if (limit.minimal) {
    EXPECT_EQ(shrunk.events, (StormEvents{kFirstCause, kSecondCause}));
  }
}

INSTANTIATE_TEST_SUITE_P(Limits, StormShrinkLimits, testing::ValuesIn(kLimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Ten trials are enough to find the shortest failing beginning, not for any chunk to go.
TEST(StormShrink, PastItsTimeKeepsTheShortestFailingListFoundSoFar) {
  FakeStorm storm;
  const ShrunkStorm shrunk = storm.shrink(std::nullopt, 600, 10s);
  EXPECT_EQ(shrunk.events.size(), kSecondCauseAt + 1);
  EXPECT_FALSE(shrunk.minimal);
}

TEST(StormShrink, AKnownFailingEventSparesTheSearchForTheFailingBeginning) {
  FakeStorm searching, knowing;
  const ShrunkStorm searched = searching.shrink(std::nullopt, 600, 3600s);
  const ShrunkStorm known = knowing.shrink(kSecondCauseAt, 600, 3600s);
  EXPECT_EQ(known.events, searched.events);
  EXPECT_TRUE(known.minimal);
  EXPECT_LT(knowing.trials, searching.trials);
}
