// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of WTimer: interval limits, restart, stop and ticks driven by the test.
#include "wtimer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <climits>
#include <memory>

#include "test_dialog.h"
#include "wform.h"
#include "wtesting.h"

TEST(WTimerTest, RunsWithinTheLimitsOfADesktopWindowTimer) {
  const struct {
    long long requested;
    int runs_at;
  } cases[] = {
      {-5, 10},
      {0, 10},
      {1, 10},
      {9, 10},
      {10, 10},
      {50, 50},
      {1500, 1500},
      {INT_MAX, INT_MAX},
      {static_cast<long long>(INT_MAX) + 1, INT_MAX},
      {LLONG_MAX, INT_MAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.requested);
    EXPECT_EQ(WTimer::effective_interval(c.requested), c.runs_at);
    WTimer timer;
    timer.start(c.requested);
    EXPECT_EQ(timer.interval(), c.runs_at);
  }
}

TEST(WTimerTest, TicksOnlyWhileRunningAndARestartReplacesTheInterval) {
  WTimer timer;
  int ticks = 0;
  timer.TimerEvent.add([&] {
    ++ticks;
    return false;
  });

  EXPECT_FALSE(wtesting::tick(timer));
  timer.start(1500);
  EXPECT_TRUE(wtesting::tick(timer));
  timer.start(50);
  EXPECT_EQ(timer.interval(), 50);
  EXPECT_TRUE(wtesting::tick(timer));
  timer.stop();
  EXPECT_FALSE(timer.is_running());
  EXPECT_FALSE(wtesting::tick(timer));
  EXPECT_EQ(ticks, 2);
}

TEST(WTimerTest, ATickHandlerMayDeleteItsOwnTimer) {
  auto timer = std::make_unique<WTimer>();
  timer->TimerEvent.add([&] {
    timer.reset();
    return false;
  });
  timer->start(10);
  WTimer* raw = timer.get();
  EXPECT_TRUE(wtesting::tick(*raw));
  EXPECT_EQ(timer, nullptr);
}

TEST(WTimerTest, AWindowsTimerKeepsToTheMillisecondAndStopsWhenTheWindowGoes) {
  wtesting::use_manual_timers(false);
  WModelessDialog form;
  ASSERT_TRUE(form.create(kTestDialog, nullptr));
  WTimer timer;
  timer.attach(form);
  timer.start(10);
  auto* qt_timer = form.native()->findChild<QTimer*>();
  ASSERT_NE(qt_timer, nullptr);
  EXPECT_EQ(qt_timer->timerType(), Qt::PreciseTimer);
  EXPECT_TRUE(timer.is_running());

  // Even a timer object that outlives its window ticks no more.
  form.destroy();
  EXPECT_FALSE(timer.is_running());
  int ticks = 0;
  timer.TimerEvent.add([&] {
    ++ticks;
    return false;
  });
  QTest::qWait(30);
  EXPECT_EQ(ticks, 0);
  wtesting::flush_destroyed_windows();
  wtesting::use_manual_timers(true);
}

TEST(WTimerTest, ALazyTimerNeverWakesTheProgramAndOwesTheTicksOfTheTimePassed) {
  wtesting::use_manual_timers(false);
  WModelessDialog form;
  ASSERT_TRUE(form.create(kTestDialog, nullptr));
  WTimer timer;
  timer.attach(form);
  int ticks = 0;
  timer.TimerEvent.add([&] {
    ++ticks;
    return false;
  });
  QElapsedTimer clock;
  clock.start();
  timer.start_lazy(10);
  EXPECT_TRUE(timer.is_running());
  EXPECT_EQ(timer.interval(), 10);
  const auto* qt_timer = form.native()->findChild<QTimer*>();
  EXPECT_TRUE(qt_timer == nullptr || !qt_timer->isActive());

  QTest::qWait(60);
  const std::uint64_t owed = timer.take_owed_ticks();
  EXPECT_GE(owed, 6u);
  EXPECT_LE(owed, static_cast<std::uint64_t>(clock.elapsed() / 10));
  EXPECT_EQ(ticks, 0);  // owed, never fired
  form.destroy();
  wtesting::flush_destroyed_windows();
  wtesting::use_manual_timers(true);
}

TEST(WTimerTest, ALazyTimerOwesEachTickOnceAndNothingOnceStopped) {
  WTimer timer;
  timer.start_lazy(10);
  wtesting::advance_clock(std::chrono::milliseconds(65));
  EXPECT_EQ(timer.take_owed_ticks(), 6u);
  EXPECT_EQ(timer.take_owed_ticks(), 0u);
  wtesting::advance_clock(std::chrono::milliseconds(5));
  EXPECT_EQ(timer.take_owed_ticks(), 1u);  // the half tick left over counts once it is whole
  timer.stop();
  wtesting::advance_clock(std::chrono::milliseconds(100));
  EXPECT_EQ(timer.take_owed_ticks(), 0u);
}

TEST(WTimerTest, ALazyTimerLeftForAYearOwesAYearOfTicksAtOnce) {
  WTimer timer;
  timer.start_lazy(10);
  wtesting::advance_clock(std::chrono::hours(24 * 365));
  EXPECT_EQ(timer.take_owed_ticks(), 3'153'600'000u);
}
