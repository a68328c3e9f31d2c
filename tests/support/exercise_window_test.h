// SPDX-License-Identifier: GPL-3.0-or-later
// The fixture of every exercise window's tests: a working directory of its own for the
// hand-off file, a recorder of the finished rounds, the window's form object, and opening and
// closing as the player does.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "round_recorder.h"
#include "variant_hand_off.h"
#include "wsettings.h"
#include "wtesting.h"
#include "wzoom.h"

template <typename Form>
class ExerciseWindowTest : public testing::Test {
 protected:
  // Each test starts with no settings kept, and keeps none beyond its end; nor its zoom.
  void SetUp() override { WSettings::use_file(std::nullopt); }
  void TearDown() override {
    form.destroy();
    wtesting::flush_destroyed_windows();
    WZoom::reset();
  }

  // Hands `variant` over, as the menu's button does, and opens the window.
  void open(const char* variant) {
    hand_off.write_variant(variant);
    open_without_hand_off();
  }

  // Opens the window with whatever the hand-off file holds; every declared control must be
  // bound to its template control.
  void open_without_hand_off() {
    ASSERT_TRUE(form.create(nullptr)) << form.last_error().str();
    for (std::string_view unbound : form.unbound_controls())
      ADD_FAILURE() << "unbound: " << unbound;
  }

  // Closes the window with its close box.
  void close() {
    form.native()->close();
    ASSERT_FALSE(form.has_window());
    wtesting::flush_destroyed_windows();
  }

  // Makes the window the active one, so that keys reach it.
  void activate() {
    form.native()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.native()));
  }

  // A key pressed and released where the keyboard focus is.
  static void press_key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

  // Presses Tab until `target` has the focus; fails if a round through the window misses it.
  static void tab_to(QWidget* target) {
    for (int presses = 0; presses < 40 && QApplication::focusWidget() != target; ++presses) {
      press_key(Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), target);
  }

  // When the recorder's clock says every round started and ended, unless a test moves it:
  // 2024-06-03T08:00:00+02:00.
  static constexpr LocalTime kRoundEnd{1717394400, 120};

  // The recorder's clock `seconds` before kRoundEnd.
  static constexpr LocalTime before_round_end(int seconds) {
    return {kRoundEnd.utc_seconds - seconds, kRoundEnd.utc_offset_minutes};
  }

  // The rounds the window has recorded, in the order played, without the ids the record gave
  // them.
  std::vector<RoundRecord> recorded_rounds() {
    std::vector<RoundRecord> rounds = recorder.store().all_rounds();
    for (RoundRecord& round : rounds) round.round_id.clear();
    return rounds;
  }

  // A round as the window should have recorded it for the default player, played while the
  // recorder's clock stood still.
  static RoundRecord recorded(std::string exercise, int figure, std::optional<std::string> grade,
                              std::optional<WordTally> words = std::nullopt) {
    return {kRoundEnd,
            std::string(kDefaultPlayerName),
            std::move(exercise),
            figure,
            words,
            std::move(grade),
            0};  // seconds played
  }

  wtesting::TemporaryWorkingDirectory directory;  // where the hand-off file goes
  VariantHandOff hand_off;
  LocalTime clock_now = kRoundEnd;                                     // the recorder's clock
  RoundRecorder recorder{std::nullopt, [this] { return clock_now; }};  // keeps the rounds in memory
  Form form{hand_off, recorder};
};
