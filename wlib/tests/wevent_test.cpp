// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of WEvent: order of handlers, stopping, removal, and owners destroyed while firing.
#include "wevent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Handlers run newest first; "middle" returns true, so "old" never runs and fire reports the event
// handled.
TEST(WEventTest, CallsNewestHandlerFirstAndStopsAtTheFirstThatHandles) {
  WEvent<> event;
  std::string calls;
  event.add([&] {
    calls += "old ";
    return false;
  });
  event.add([&] {
    calls += "middle ";
    return true;
  });
  event.add([&] {
    calls += "new ";
    return false;
  });

  EXPECT_TRUE(event.fire());
  EXPECT_EQ(calls, "new middle ");
}

TEST(WEventTest, ReportsUnhandledWhenNoHandlerReturnsTrue) {
  WEvent<int> event;
  int sum = 0;
  event.add([&](int value) {
    sum += value;
    return false;
  });
  event.add([&](int value) {
    sum += 10 * value;
    return false;
  });

  // Both handlers ran, 10 * 2 + 2 = 22, and fire returns false because neither returned true.
  EXPECT_FALSE(event.fire(2));
  EXPECT_EQ(sum, 22);
}

// The newer handler runs first and removes the old one before its turn, so it is never called; a
// second remove of the same id returns false.
TEST(WEventTest, RemovedHandlerIsNotCalledEvenDuringTheSameFiring) {
  WEvent<> event;
  int old_calls = 0;
  const auto old_id = event.add([&] {
    ++old_calls;
    return false;
  });
  event.add([&] {
    event.remove(old_id);
    return false;
  });

  event.fire();
  event.fire();
  EXPECT_EQ(old_calls, 0);
  EXPECT_FALSE(event.remove(old_id));
}

TEST(WEventTest, StopsWhenAHandlerDestroysTheEventsOwner) {
  struct Owner {
    WEvent<> event;
  };
  auto owner = std::make_unique<Owner>();
  bool older_called = false;
  owner->event.add([&] {
    older_called = true;
    return false;
  });
  owner->event.add([&] {
    owner.reset();
    return false;
  });

  // fire returns true when a handler destroys the owner, and no older handler runs after that.
  EXPECT_TRUE(owner->event.fire());
  EXPECT_FALSE(older_called);
}
