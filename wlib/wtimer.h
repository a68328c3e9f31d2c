// SPDX-License-Identifier: GPL-3.0-or-later
// WTimer: a repeating timer whose ticks arrive as events on the GUI thread.
#pragma once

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
  // whatever becomes of this object. Call it while the window exists, before Start.
  void Attach(WForm& form);

  // Starts ticking every `interval_ms`, or restarts with the new interval if running.
  // Like a desktop window timer it runs at 10 ms when asked for less (0 and negative
  // included) and at 2^31-1 ms when asked for more. Ticks keep to the millisecond, as
  // children time themselves against a clock. Returns true.
  bool Start(long long interval_ms);
  // Starts as Start does a timer whose ticks matter only when somebody looks, such as a
  // fast-cycling counter read at a press: it never wakes the program, and the ticks it owes
  // are fired, all at once and in order, by CatchUp. Returns true.
  bool StartLazy(long long interval_ms);
  // Fires the ticks a lazy timer owes since its start or the last catch-up; nothing for any
  // other timer.
  void CatchUp();
  void Stop();
  bool IsRunning() const;
  // The interval it runs at, after the limits above; 0 before the first start.
  int Interval() const;
  void SetName(const WString& name);
  const WString& GetName() const;

  // The interval a request of `interval_ms` runs at.
  static int EffectiveInterval(long long interval_ms);

 private:
  // A timer of a window that is gone ticks no more.
  bool WindowGone() const;

  struct Impl;
  std::unique_ptr<Impl> impl_;
  // Set only by the tests' support library, whose tests fire every tick themselves.
  static bool ticks_fired_by_tests_;
  friend struct WTimerTestAccess;
};
