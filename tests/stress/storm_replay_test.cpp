// SPDX-License-Identifier: GPL-3.0-or-later
// Storm lists replayed as tests of their own: each was once the shortest list that broke the
// program or the storm's driver (or plays a path worth keeping), pasted from a failing storm's
// output or written by hand after one.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <QWindow>
#include <stdexcept>
#include <string>
#include <string_view>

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
    // The progress window's save dialog, opened with Tab, Tab, Tab and Space, and again with Return.
    {"TheSaveDialogOfTheProgressWindow", {
        {StormKind::confirm_message, 0, 0, 0},
        {StormKind::click, 0, 65, 708},
        {StormKind::key, 1, 0, 0},
        {StormKind::key, 1, 0, 0},
        {StormKind::key, 1, 0, 0},
        {StormKind::key, 1, 2, 0},
        {StormKind::key, 1, 3, 0},
    }},
    // The list ends while the question whether to remove a player waits for its answer: in the
    // progress window's players' dialog, a player "Haus" added, then "Entfernen …" pressed.
    {"AQuestionOpenAtTheEnd", {
        {StormKind::confirm_message, 0, 0, 0},
        {StormKind::click, 0, 65, 708},
        {StormKind::key, 1, 0, 0},
        {StormKind::key, 1, 0, 0},
        {StormKind::key, 1, 2, 0},
        {StormKind::type_text, 2, 0, 0},
        {StormKind::key, 2, 0, 0},
        {StormKind::key, 2, 2, 0},
        {StormKind::key, 2, 0, 0},
        {StormKind::key, 2, 0, 0},
        {StormKind::key, 2, 2, 0},
    }},
};
// clang-format on

const Replay& replay_named(std::string_view name) {
  for (const Replay& replay : kReplays) {
    if (replay.name == name) return replay;
  }
  throw std::invalid_argument("no replay list " + std::string(name));
}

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
  const StormOutcome outcome = driver.run(replay_named("AMemoryRoundToItsResultBox").events);
  EXPECT_EQ(outcome.rounds_finished[2], 1);
  EXPECT_EQ(outcome.message_boxes, 2);  // the welcome and the result
}

TEST(StormReplayCheck, TheSaveDialogListReallyOpensTheSaveDialog) {
  StormDriver driver;
  const StormOutcome outcome = driver.run(replay_named("TheSaveDialogOfTheProgressWindow").events);
  EXPECT_EQ(outcome.dialogs_cancelled, 2);  // Space on the button, then Return on it again
}

TEST(StormReplayCheck, TheQuestionListReallyEndsWithTheQuestionOpen) {
  StormDriver driver;
  const std::vector<StormEvent>& events = replay_named("AQuestionOpenAtTheEnd").events;
  const StormOutcome outcome = driver.run(events);
  EXPECT_EQ(outcome.message_boxes, 2);  // the welcome and the question
  EXPECT_EQ(outcome.events_run, events.size());
}

INSTANTIATE_TEST_SUITE_P(Lists, StormReplay, testing::ValuesIn(kReplays),
                         [](const auto& info) { return std::string(info.param.name); });
