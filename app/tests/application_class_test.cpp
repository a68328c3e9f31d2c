// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the application object: a whole run from the welcome message to the closed menu.
#include "application_class.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "history_store.h"
#include "local_clock.h"
#include "player_choice.h"
#include "scoped_variable.h"
#include "wsettings.h"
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
  ApplicationClass application(FilePlace::user_directories);

  const auto [welcomed, exit_code] = run_opening_the_first_exercise(application);

  EXPECT_EQ(exit_code, 0);
  std::ifstream hand_off(state_home.path() / "denkfalke07" / "z.txt");
  EXPECT_EQ(hand_off.get(), '1');
  EXPECT_TRUE(std::filesystem::is_empty(working_directory.path()));
}

TEST(ApplicationClassTest, EachProgramRecordsAFinishedRoundInItsPlaceOpeningNothingBefore) {
  // Made first, so that the working directory is the last one.
  wtesting::TemporaryWorkingDirectory data_home;
  wtesting::TemporaryWorkingDirectory working_directory;
  ScopedVariable xdg_data_home("XDG_DATA_HOME", data_home.path().c_str());
  ScopedVariable xdg_state_home("XDG_STATE_HOME", data_home.path().c_str());
  struct Case {
    FilePlace place;
    std::filesystem::path history;
  };
  const Case cases[] = {
      {FilePlace::working_directory, working_directory.path() / "history.sqlite"},
      {FilePlace::user_directories, data_home.path() / "denkfalke07" / "history.sqlite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.history);
    ApplicationClass application(c.place);
    wtesting::confirm_next_message(nullptr);
    bool file_before_the_round = true;
    QTimer player;
    QObject::connect(&player, &QTimer::timeout, [&] {
      QWidget* menu = main_menu_window();
      if (QApplication::activeModalWidget() || !menu || !menu->isVisible()) return;
      player.stop();
      file_before_the_round = std::filesystem::exists(c.history);
      QTest::mouseClick(menu->findChild<QPushButton*>("cb_10"), Qt::LeftButton);
      for (int k = 1; k <= 15; ++k) {
        QWidget* exercise = menu->findChild<QWidget*>("Form3");
        QTest::mouseClick(exercise->findChild<QPushButton*>("cb_" + QString::number(k)),
                          Qt::LeftButton);
      }
      menu->close();
    });
    player.start(0);

    EXPECT_EQ(application.run(0, nullptr), 0);
    EXPECT_FALSE(file_before_the_round);
    const std::vector<RoundRecord> rounds = HistoryStore(c.history, local_now()).all_rounds();
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_EQ(rounds[0].exercise, "Rechenübung 2");
    EXPECT_EQ(rounds[0].player, "Spieler 1");
    EXPECT_EQ(rounds[0].figure, 15);
    EXPECT_EQ(rounds[0].grade, "Note 1   Sehr gut");
  }
  // The installed game's files are all in the user's directories.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(working_directory.path()), {}), 2)
      << "z.txt and history.sqlite of the game started from the folder alone";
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
    // Ctrl+Q destroys the menu's window at once: only a guarded pointer may look at it after.
    const QPointer<QWidget> menu_left = menu;
    if (QTest::qWaitForWindowActive(last)) {
      QTest::keyClick(last->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    }
    if (menu_left && menu_left->isVisible()) menu_left->close();
  });
  player.start(0);

  EXPECT_EQ(application.run(0, nullptr), 0);
  EXPECT_TRUE(help_shown);
  EXPECT_EQ(application.main_form(), nullptr);
}

TEST(ApplicationClassTest, ThePlayerKeptInTheSettingsPlaysOnAtTheNextStart) {
  wtesting::TemporaryWorkingDirectory directory;
  WSettings::use_file(directory.path() / "settings.ini");
  WSettings::set_text(kPlayerSetting, "Lena");
  ApplicationClass application;
  wtesting::confirm_next_message(nullptr);
  std::string playing;
  std::string shown;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    auto* menu = dynamic_cast<Form1*>(application.main_form());
    if (QApplication::activeModalWidget() || !menu || !menu->native()->isVisible()) return;
    look.stop();
    playing = menu->recorder().player();
    shown = menu->label_name->get_text().str();
    menu->native()->close();
  });
  look.start(0);

  EXPECT_EQ(application.run(0, nullptr), 0);
  EXPECT_EQ(playing, "Lena");
  EXPECT_EQ(shown, "Lena");
}

TEST(ApplicationClassTest, TheGameLinksToASchoolServerOnlyWhereOneIsConfigured) {
  wtesting::TemporaryWorkingDirectory directory;
  // No service file of this machine's or user's counts.
  ScopedVariable service_file("PGSERVICEFILE", (directory.path() / "none.conf").c_str());
  ScopedVariable system_folder("PGSYSCONFDIR", directory.path().c_str());
  struct Case {
    std::optional<std::string> server;
    bool linked;
  };
  // A server whose socket folder is missing: the link finds its module, and cannot connect.
  const Case cases[] = {{std::nullopt, false},
                        {"  ", false},
                        {"host=" + (directory.path() / "no-server").string(), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.server.value_or("no server"));
    WSettings::use_file(directory.path() / "settings.ini");
    if (c.server) WSettings::set_text("server", *c.server);
    ApplicationClass application;
    wtesting::confirm_next_message(nullptr);
    std::optional<ServerProblem> problem;
    bool linked = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
      auto* menu = dynamic_cast<Form1*>(application.main_form());
      if (QApplication::activeModalWidget() || !menu || !menu->native()->isVisible()) return;
      look.stop();
      // The link is made at the menu's first frame, once the window is drawn.
      EXPECT_TRUE(QTest::qWaitForWindowExposed(menu->native()));
      QCoreApplication::processEvents();
      if (c.linked) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return application.server_link() != nullptr; }));
      }
      ServerLink* link = application.server_link();
      linked = link != nullptr;
      if (link) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return link->problem().has_value(); }));
        problem = link->problem();
      }
      menu->native()->close();
    });
    look.start(0);

    EXPECT_EQ(application.run(0, nullptr), 0);
    EXPECT_EQ(linked, c.linked);
    EXPECT_EQ(problem, c.linked ? std::optional(ServerProblem::unreachable) : std::nullopt);
    std::filesystem::remove(directory.path() / "settings.ini");
  }
}
