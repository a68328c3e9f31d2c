// Storm lists replayed as tests of their own: each was once the shortest list that broke the
// program (or plays a path worth keeping), pasted from a failing storm's output.
#include <gtest/gtest.h>

#include "storm_driver.h"
#include "storm_events.h"

namespace {

struct Replay {
  const char* name;
  StormEvents events;
};

// clang-format off
const Replay kReplays[] = {
    {"AMemoryRoundToItsResultWithTheBoxConfirmedLate", {
        {StormKind::MenuButton, 8, 0, 0},
        {StormKind::Tick, 0, 3, 0},
        {StormKind::PlayMove, 0, 1, 0},
        {StormKind::Tick, 1, 50, 0},
    }},
};
// clang-format on

class StormReplay : public testing::TestWithParam<Replay> {};

}  // namespace

TEST_P(StormReplay, KeepsEveryInvariant) {
  StormDriver driver;
  const StormOutcome outcome = driver.Run(GetParam().events);
  EXPECT_EQ(outcome.failure, "") << "at event " << outcome.failed_at;
  EXPECT_EQ(outcome.events_run, GetParam().events.size());
}

INSTANTIATE_TEST_SUITE_P(Lists, StormReplay, testing::ValuesIn(kReplays),
                         [](const auto& info) { return std::string(info.param.name); });
