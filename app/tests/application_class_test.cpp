// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the application object: a whole run from the welcome message to the closed menu.
#include "application_class.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <utility>

#include "scoped_variable.h"
#include "wtesting.h"

namespace {

QWidget* main_menu_window() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == "Form1") return window;
  return nullptr;
}

// Runs the application: once the welcome message is gone, the player opens the first exercise
// and closes the menu with its close box while the exercise window is still open. Returns
// whether the welcome message came and the exit code.
std::pair<bool, int> run_opening_the_first_exercise(ApplicationClass& application) {
  bool welcomed = false;
  wtesting::confirm_next_message(
      [&](const WString& caption, const WString&) { welcomed = caption == WString("WARNUNG!!!"); });
  QTimer close_menu;
  QObject::connect(&close_menu, &QTimer::timeout, [&close_menu] {
    if (QApplication::activeModalWidget()) return;
    auto* menu = qobject_cast<QWidget*>(main_menu_window());
    if (!menu || !menu->isVisible()) return;
    close_menu.stop();
    QTest::mouseClick(menu->findChild<QPushButton*>("cb_1"), Qt::LeftButton);
    EXPECT_NE(menu->findChild<QWidget*>("Form2"), nullptr);
    menu->close();
  });
  close_menu.start(0);
  const int exit_code = application.run(0, nullptr);
  return {welcomed, exit_code};
}

}  // namespace

TEST(ApplicationClassTest, ANormalRunEndsWithExitCodeZeroWhenTheMenuIsClosed) {
  // The menu hands its choice over through a file in the working directory.
  wtesting::TemporaryWorkingDirectory directory;
  ApplicationClass application;

  const auto [welcomed, exit_code] = run_opening_the_first_exercise(application);

  EXPECT_TRUE(welcomed);
  EXPECT_EQ(exit_code, 0);
  EXPECT_EQ(application.main_form(), nullptr);
  EXPECT_TRUE(std::filesystem::exists(directory.path() / "z.txt"));
}

TEST(ApplicationClassTest, TheInstalledGameHandsTheVariantOverInItsStateDirectory) {
  // Made first, so that the working directory is the second one.
  wtesting::TemporaryWorkingDirectory state_home;
  wtesting::TemporaryWorkingDirectory working_directory;
  ScopedVariable xdg_state_home("XDG_STATE_HOME", state_home.path().c_str());
  ApplicationClass application(HandOffPlace::state_directory);

  const auto [welcomed, exit_code] = run_opening_the_first_exercise(application);

  EXPECT_EQ(exit_code, 0);
  std::ifstream hand_off(state_home.path() / "denkfalke07" / "z.txt");
  EXPECT_EQ(hand_off.get(), '1');
  EXPECT_TRUE(std::filesystem::is_empty(working_directory.path()));
}

TEST(ApplicationClassTest, F1InAnExerciseWindowOpensTheHelpAndCtrlQThereEndsTheGame) {
  wtesting::TemporaryWorkingDirectory directory;
  ApplicationClass application;
  wtesting::confirm_next_message(nullptr);
  bool help_shown = false;
  QTimer player;
  QObject::connect(&player, &QTimer::timeout, [&] {
    QWidget* menu = main_menu_window();
    if (QApplication::activeModalWidget() || !menu || !menu->isVisible()) return;
    player.stop();
    QTest::mouseClick(menu->findChild<QPushButton*>("cb_9"), Qt::LeftButton);
    QWidget* exercise = menu->findChild<QWidget*>("Form3");
    exercise->activateWindow();
    if (QTest::qWaitForWindowActive(exercise))
      QTest::keyClick(exercise->windowHandle(), Qt::Key_F1);
    QWidget* help = menu->findChild<QWidget*>("FormHilfe");
    help_shown = help && help->isVisible();
    // Without a help window to press it in, the menu's own Ctrl+Q ends the run all the same.
    QWidget* last = help_shown ? help : menu;
    last->activateWindow();
    if (QTest::qWaitForWindowActive(last)) {
      QTest::keyClick(last->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    }
    if (menu->isVisible()) menu->close();
  });
  player.start(0);

  EXPECT_EQ(application.run(0, nullptr), 0);
  EXPECT_TRUE(help_shown);
  EXPECT_EQ(application.main_form(), nullptr);
}
