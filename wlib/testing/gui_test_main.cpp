// SPDX-License-Identifier: GPL-3.0-or-later
// main() of the GUI tests: an offscreen application whose timers tick only when a test says.
#include <gtest/gtest.h>

#include <QApplication>

#include "wtesting.h"

int main(int argc, char** argv) {
  // A test may run on an offscreen screen of a given size (see wlib_add_screen_tests).
  if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QStringLiteral("offscreen"))) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  wtesting::use_manual_timers();
  const int result = RUN_ALL_TESTS();
  wtesting::flush_destroyed_windows();
  return result;
}
