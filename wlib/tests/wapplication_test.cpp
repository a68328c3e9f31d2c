// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the application object in a process of its own, where it sets up the GUI itself.
#include "wapplication.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <stdexcept>
#include <string>

TEST(WApplicationTest, AnExceptionThatEscapesAnEventHandlerIsToldAndTheProgramGoesOn) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  constexpr int kQuitCode = 7;
  WExeApplication application;
  application.RunEvent.add([&](WApplicationEventData& data) {
    // Timers' handlers, as the game's windows have them; they fire in the order started.
    QTimer::singleShot(0, [] { throw std::runtime_error("ein Fehler\nüber zwei Zeilen"); });
    QTimer::singleShot(0, [] { throw 42; });
    QTimer::singleShot(0, [&] { application.post_quit(kQuitCode); });
    data.exit_code = application.run_message_loop();
    return true;
  });
  char name[] = "wapplication_test";
  char* argv[] = {name, nullptr};

  testing::internal::CaptureStderr();
  const int exit_code = application.run(1, argv);
  const std::string told = testing::internal::GetCapturedStderr();

  EXPECT_EQ(exit_code, kQuitCode);
  EXPECT_NE(told.find("wapplication_test: Beim Behandeln eines Ereignisses entkam "
                      "std::runtime_error: ein Fehler über zwei Zeilen; das Spiel läuft weiter.\n"),
            std::string::npos)
      << told;
  EXPECT_NE(told.find("entkam eine unbekannte Ausnahme; das Spiel läuft weiter.\n"),
            std::string::npos)
      << told;
}
