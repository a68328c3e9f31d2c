// SPDX-License-Identifier: GPL-3.0-or-later
// WTimer: a repeating timer whose ticks arrive as events on the GUI thread.
#pragma once

#include <cstdint>
#include <memory>

#include "wevent.h"
#include "wstring.h"

class WForm;

class WTimer {
 public:
  WTimer();
  // A deleted timer is stopped.
  ~WTimer();
  WTimer(const WTimer&) = delete;
  WTimer& operator=(const WTimer&) = delete;

  WEvent<> TimerEvent;

  // Makes the timer one of `form`'s window: when the window goes, the timer stops with it,
  // whatever becomes of this object. Call it while the window exists, before start.
  void attach(WForm& form);

  // Starts ticking every `interval_ms`, or restarts with the new interval if running.
  // Like a desktop window timer it runs at 10 ms when asked for less (0 and negative
  // included) and at 2^31-1 ms when asked for more. Ticks keep to the millisecond, as
  // children time themselves against a clock. Returns true.
  bool start(long long interval_ms);
  // Starts as start does a timer whose ticks matter only when somebody looks, such as a
  // fast-cycling counter read at a press: it never wakes the program and fires no tick; the
  // one who looks asks take_owed_ticks how many have passed. Returns true.
  bool start_lazy(long long interval_ms);
  // The number of ticks a lazy timer owes since its start or the last call, counted and not
  // fired, so that the caller can catch up in one step however long the window was open; 0
  // for any other timer.
  std::uint64_t take_owed_ticks();
  void stop();
  bool is_running() const;
  // The interval it runs at, after the limits above; 0 before the first start.
  int interval() const;
  void set_name(const WString& name);
  const WString& get_name() const;

  // The interval a request of `interval_ms` runs at.
  static int effective_interval(long long interval_ms);

 private:
  // A timer of a window that is gone ticks no more.
  bool window_gone() const;

  struct Impl;
  std::unique_ptr<Impl> impl_;
  // Milliseconds on the clock that lazy timers count by.
  static long long clock_ms();

  // Set only by the tests' support library, whose tests fire every tick themselves and move
  // the lazy timers' clock by hand.
  static bool ticks_fired_by_tests_;
  static long long test_clock_ms_;
  friend struct WTimerTestAccess;
};
