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
    EXPECT_EQ(WTimer::EffectiveInterval(c.requested), c.runs_at);
    WTimer timer;
    timer.Start(c.requested);
    EXPECT_EQ(timer.Interval(), c.runs_at);
  }
}

TEST(WTimerTest, TicksOnlyWhileRunningAndARestartReplacesTheInterval) {
  WTimer timer;
  int ticks = 0;
  timer.TimerEvent.Add([&] {
    ++ticks;
    return false;
  });

  EXPECT_FALSE(wtesting::Tick(timer));
  timer.Start(1500);
  EXPECT_TRUE(wtesting::Tick(timer));
  timer.Start(50);
  EXPECT_EQ(timer.Interval(), 50);
  EXPECT_TRUE(wtesting::Tick(timer));
  timer.Stop();
  EXPECT_FALSE(timer.IsRunning());
  EXPECT_FALSE(wtesting::Tick(timer));
  EXPECT_EQ(ticks, 2);
}

TEST(WTimerTest, ATickHandlerMayDeleteItsOwnTimer) {
  auto timer = std::make_unique<WTimer>();
  timer->TimerEvent.Add([&] {
    timer.reset();
    return false;
  });
  timer->Start(10);
  WTimer* raw = timer.get();
  EXPECT_TRUE(wtesting::Tick(*raw));
  EXPECT_EQ(timer, nullptr);
}

TEST(WTimerTest, AWindowsTimerKeepsToTheMillisecondAndStopsWhenTheWindowGoes) {
  wtesting::UseManualTimers(false);
  WModelessDialog form;
  ASSERT_TRUE(form.Create(kTestDialog, nullptr));
  WTimer timer;
  timer.Attach(form);
  timer.Start(10);
  auto* qt_timer = form.native()->findChild<QTimer*>();
  ASSERT_NE(qt_timer, nullptr);
  EXPECT_EQ(qt_timer->timerType(), Qt::PreciseTimer);
  EXPECT_TRUE(timer.IsRunning());

  // Even a timer object that outlives its window ticks no more.
  form.Destroy();
  EXPECT_FALSE(timer.IsRunning());
  int ticks = 0;
  timer.TimerEvent.Add([&] {
    ++ticks;
    return false;
  });
  QTest::qWait(30);
  EXPECT_EQ(ticks, 0);
  wtesting::FlushDestroyedWindows();
  wtesting::UseManualTimers(true);
}

TEST(WTimerTest, ALazyTimerNeverWakesTheProgramAndOwesTheTicksOfTheTimePassed) {
  wtesting::UseManualTimers(false);
  WModelessDialog form;
  ASSERT_TRUE(form.Create(kTestDialog, nullptr));
  WTimer timer;
  timer.Attach(form);
  int ticks = 0;
  timer.TimerEvent.Add([&] {
    ++ticks;
    return false;
  });
  QElapsedTimer clock;
  clock.start();
  timer.StartLazy(10);
  EXPECT_TRUE(timer.IsRunning());
  EXPECT_EQ(timer.Interval(), 10);
  const auto* qt_timer = form.native()->findChild<QTimer*>();
  EXPECT_TRUE(qt_timer == nullptr || !qt_timer->isActive());

  QTest::qWait(60);
  const std::uint64_t owed = timer.TakeOwedTicks();
  EXPECT_GE(owed, 6u);
  EXPECT_LE(owed, static_cast<std::uint64_t>(clock.elapsed() / 10));
  EXPECT_EQ(ticks, 0);  // owed, never fired
  form.Destroy();
  wtesting::FlushDestroyedWindows();
  wtesting::UseManualTimers(true);
}

TEST(WTimerTest, ALazyTimerOwesEachTickOnceAndNothingOnceStopped) {
  WTimer timer;
  timer.StartLazy(10);
  wtesting::AdvanceClock(std::chrono::milliseconds(65));
  EXPECT_EQ(timer.TakeOwedTicks(), 6u);
  EXPECT_EQ(timer.TakeOwedTicks(), 0u);
  wtesting::AdvanceClock(std::chrono::milliseconds(5));
  EXPECT_EQ(timer.TakeOwedTicks(), 1u);  // the half tick left over counts once it is whole
  timer.Stop();
  wtesting::AdvanceClock(std::chrono::milliseconds(100));
  EXPECT_EQ(timer.TakeOwedTicks(), 0u);
}

TEST(WTimerTest, ALazyTimerLeftForAYearOwesAYearOfTicksAtOnce) {
  WTimer timer;
  timer.StartLazy(10);
  wtesting::AdvanceClock(std::chrono::hours(24 * 365));
  EXPECT_EQ(timer.TakeOwedTicks(), 3'153'600'000u);
}
