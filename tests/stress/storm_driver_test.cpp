// SPDX-License-Identifier: GPL-3.0-or-later
// The storm's driver when the program dies under it: the event it died at is noted for the
// process that started it.
#include "storm_driver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <csignal>
#include <cstdlib>
#include <string>

namespace {

// Stands for a fault of the program: it aborts at the first key pressed.
class AbortAtAKey : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) std::abort();
    return false;
  }
};

std::string read_all(int descriptor) {
  std::string text;
  char buffer[64];
  for (ssize_t got; (got = ::read(descriptor, buffer, sizeof buffer)) > 0;)
    text.append(buffer, got);
  return text;
}

}  // namespace

TEST(StormDriverDeath, AnAbortNotesTheEventItCameAt) {
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  const StormEvents events{
      {StormKind::mouse_move, 0, 500, 500},
      {StormKind::tick, 0, 1, 0},
      {StormKind::key, 0, 10, 0},  // the letter a
      {StormKind::mouse_move, 0, 100, 100},
  };
  EXPECT_EXIT(
      {
        AbortAtAKey filter;
        qApp->installEventFilter(&filter);
        StormDriver driver;
        driver.note_crashes_in(pipe_ends[1]);
        driver.run(events);
      },
      testing::KilledBySignal(SIGABRT), "");
  ::close(pipe_ends[1]);
  EXPECT_EQ(read_all(pipe_ends[0]), "2\n");
  ::close(pipe_ends[0]);
}
