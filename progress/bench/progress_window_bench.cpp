// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the progress window "Fortschritt" on a classroom's year of rounds (100,000), from
// the call that opens it until it is painted, beside the same window on an empty record: the
// floor, measured in the same run. The first opening of a run also opens the record (with its
// quick check) and, once in the process, loads the chart module; later ones find both open.
//   progress_window_bench [FOLDER]  works in a fresh folder inside FOLDER (the temporary folder
//                                   unless given), which should lie on the disk the game's
//                                   files lie on
#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "classroom_year.h"
#include "progress_form.h"
#include "wsettings.h"

namespace fs = std::filesystem;

namespace {

double elapsed_ms(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Opens the window, paints it whole, and closes it again; the time until it was painted.
double open_and_paint_ms(ProgressForm& form) {
  const auto start = std::chrono::steady_clock::now();
  form.show(nullptr);
  if (!form.has_window()) {
    std::fprintf(stderr, "the progress window did not open: %s\n", form.last_error().str().c_str());
    std::exit(1);
  }
  form.native()->grab();
  QApplication::processEvents();
  const double ms = elapsed_ms(start);
  form.destroy();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return ms;
}

struct Openings {
  double first_ms;  // the record opened with the window, as at the game's first opening
  double again_ms;  // median of later openings, the record open already
};

Openings measure_openings(const fs::path& file, const std::string& player) {
  RoundRecorder recorder(file, [] { return kClassroomNow; });
  recorder.set_player(player);
  PlayerChoice players(recorder);
  players.load_players();
  ProgressForm form(players, recorder, [] { return kClassroomNow; });
  Openings openings{open_and_paint_ms(form), 0};
  std::vector<double> times;
  for (int run = 0; run < 11; ++run) times.push_back(open_and_paint_ms(form));
  std::ranges::sort(times);
  openings.again_ms = times[times.size() / 2];
  return openings;
}

void print_row(const char* what, double game_ms, double floor_ms) {
  std::printf("  %-52s %9.2f ms %9.2f ms %8.2f\n", what, game_ms, floor_ms, game_ms / floor_ms);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  WSettings::use_file(std::nullopt);
  const fs::path folder = make_bench_folder(argc, argv, "progress_window_bench");

  const auto record_of = [&](int players) {
    return folder / ("history-" + std::to_string(players) + ".sqlite");
  };
  for (const int players : {1, kClassroomPlayers}) fill_classroom_year(record_of(players), players);

  // The very first opening of the process also loads the chart module and Qt Charts.
  const double very_first_ms = measure_openings(record_of(1), classroom_player(0)).first_ms;
  const Openings floor = measure_openings(folder / "empty.sqlite", classroom_player(0));
  std::printf(
      "The progress window, opened and painted (%s), medians of 11 but the first;"
      " the floor is the same window on an empty record\n",
      QApplication::platformName().toUtf8().constData());
  std::printf("  %-52s %12s %12s %8s\n", "", "game", "floor", "ratio");
  double worst_ms = very_first_ms;
  for (const int players : {1, kClassroomPlayers}) {
    const Openings year = measure_openings(record_of(players), classroom_player(0));
    std::printf("\n%d rounds, %d player%s (%d rounds each):\n", kClassroomRounds, players,
                players == 1 ? "" : "s", kClassroomRounds / players);
    print_row("first opening (opens the record)", year.first_ms, floor.first_ms);
    print_row("later openings", year.again_ms, floor.again_ms);
    worst_ms = std::max({worst_ms, year.first_ms, year.again_ms});
  }
  std::printf("\n  %-52s %9.2f ms\n", "first of the process, 1 player (loads Qt Charts)",
              very_first_ms);
  fs::remove_all(folder);

  std::printf("\nGoal, by the worst of the openings above:\n");
  std::printf("  %-52s %9.2f ms  at most %.0f ms: %s\n",
              "open the progress window on 100,000 rounds", worst_ms, kProgressWindowGoalMs,
              worst_ms <= kProgressWindowGoalMs ? "met" : "MISSED");
}
