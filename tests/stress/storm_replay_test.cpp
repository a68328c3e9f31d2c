// SPDX-License-Identifier: GPL-3.0-or-later
// Storm lists replayed as tests of their own: each was once the shortest list that broke the
// program (or plays a path worth keeping), pasted from a failing storm's output.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <QWindow>

#include "form1.h"
#include "storm_driver.h"
#include "storm_events.h"
#include "wtesting.h"

namespace {

struct Replay {
  const char* name;
  StormEvents events;
};

// clang-format off
const Replay kReplays[] = {
    // The tenth pair opens the result box; the list ends with the box still open.
    {"AMemoryRoundToItsResultBox", {
        {StormKind::confirm_message, 0, 0, 0},
        {StormKind::menu_button, 8, 0, 0},
        {StormKind::tick, 0, 1, 0},
        {StormKind::tick, 1, 1, 0},
        {StormKind::play_move, 0, 1, 0},
        {StormKind::tick, 1, 50, 0},
        {StormKind::tick, 0, 50, 0},
        {StormKind::play_move, 0, 1, 0},
        {StormKind::play_move, 0, 1, 0},
        {StormKind::play_move, 0, 2, 0},
        {StormKind::play_move, 0, 1, 0},
        {StormKind::play_move, 0, 3, 0},
        {StormKind::play_move, 0, 1, 0},
        {StormKind::play_move, 0, 4, 0},
        {StormKind::play_move, 0, 1, 0},
        {StormKind::play_move, 0, 5, 0},
        {StormKind::play_move, 0, 1, 0},
        {StormKind::play_move, 0, 6, 0},
        {StormKind::play_move, 0, 1, 0},
        {StormKind::play_move, 0, 7, 0},
        {StormKind::play_move, 0, 1, 0},
        {StormKind::play_move, 0, 8, 0},
        {StormKind::play_move, 0, 1, 0},
        {StormKind::play_move, 0, 9, 0},
        {StormKind::play_move, 0, 1, 0},
        {StormKind::play_move, 0, 10, 0},
        {StormKind::play_move, 0, 1, 0},
    }},
    // Text typed into whatever window is left after the menu closed and a click elsewhere.
    {"TypingAfterTheMenuClosed", {
        {StormKind::close_box, 11, 654, 858},
        {StormKind::menu_button, 2, 503, 858},
        {StormKind::menu_button, 13, 391, 652},
        {StormKind::click, 6, 133, 716},
        {StormKind::type_text, 15, 455, 129},
    }},
    // A double click on the help window's OK, whose first click closes the help window.
    {"DoubleClickOnAnOkThatClosesItsWindow", {
        {StormKind::close_box, 10, 785, 325},
        {StormKind::close_box, 10, 331, 34},
        {StormKind::open_menu, 7, 61, 574},
        {StormKind::close_box, 15, 873, 899},
        {StormKind::click, 10, 139, 697},
        {StormKind::double_click, 7, 919, 934},
    }},
};
// clang-format on

// Names the list in test output instead of dumping its bytes.
void PrintTo(const Replay& replay, std::ostream* out) {
  *out << replay.name;
}

class StormReplay : public testing::TestWithParam<Replay> {};

}  // namespace

TEST_P(StormReplay, KeepsEveryInvariant) {
  StormDriver driver;
  const StormOutcome outcome = driver.run(GetParam().events);
  EXPECT_EQ(outcome.failure, "") << "at event " << outcome.failed_at;
  EXPECT_EQ(outcome.events_run, GetParam().events.size());
}

TEST(StormReplayCheck, TheMemoryListReallyReachesTheResultBox) {
  StormDriver driver;
  const StormOutcome outcome = driver.run(kReplays[0].events);
  EXPECT_EQ(outcome.rounds_finished[2], 1);
  EXPECT_EQ(outcome.message_boxes, 2);  // the welcome and the result
}

INSTANTIATE_TEST_SUITE_P(Lists, StormReplay, testing::ValuesIn(kReplays),
                         [](const auto& info) { return std::string(info.param.name); });
