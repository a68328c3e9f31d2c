// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the progress window "Fortschritt" on a classroom's year of rounds (100,000) and on a
// record ten times as large (1,000,000 rounds of one player), from the call that opens it until
// it is painted, beside the same window on an empty record: the floor, measured in the same run.
// The first opening of a run also opens the record; the very first opening of a process also
// loads the chart module, and is measured for each size in a process of its own.
//   progress_window_bench [FOLDER]  works in a fresh folder inside FOLDER (the temporary folder
//                                   unless given), which should lie on the disk the game's
//                                   files lie on
#include <sqlite3.h>

#include <QApplication>
#include <QProcess>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "classroom_year.h"
#include "progress_form.h"
#include "wsettings.h"

namespace fs = std::filesystem;

namespace {

// The larger record holds this many times a classroom's year of rounds.
constexpr int kGrowth = 10;
// The larger record should open within this many times the time the year takes.
constexpr double kGrowthGoal = 2;
// Runs the program in the mode that opens the window once on a record and prints the time.
constexpr const char* kFirstOpeningMode = "--first-opening";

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

// Measures `openings` of the window on the record at `file`, the first of them with the record.
std::vector<double> openings_ms(const fs::path& file, int openings) {
  RoundRecorder recorder(file, [] { return kClassroomNow; });
  recorder.set_player(classroom_player(0));
  PlayerChoice players(recorder);
  players.load_players();
  ProgressForm form(players, recorder, [] { return kClassroomNow; });
  std::vector<double> times;
  for (int opening = 0; opening < openings; ++opening) times.push_back(open_and_paint_ms(form));
  return times;
}

Openings measure_openings(const fs::path& file) {
  std::vector<double> times = openings_ms(file, 12);
  const double first_ms = times.front();
  times.erase(times.begin());
  std::ranges::sort(times);
  return {first_ms, times[times.size() / 2]};
}

// The first opening of a process on `file`, the chart module loaded with it: measured in a
// process of this program's own, which prints it.
double first_opening_of_a_process_ms(const fs::path& file) {
  QProcess process;
  process.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kFirstOpeningMode), QString::fromStdString(file.string())});
  if (!process.waitForFinished(-1) || process.exitCode() != 0) {
    std::fprintf(stderr, "the first opening on %s failed: %s\n", file.c_str(),
                 process.readAllStandardError().constData());
    std::exit(1);
  }
  return process.readAllStandardOutput().trimmed().toDouble();
}

// A record ten times the classroom's year at `year` for its one player: the same year, ten
// times as dense, each round played again a little later, nine times, written in one
// transaction.
void fill_ten_times(const fs::path& year, const fs::path& file) {
  fs::copy_file(year, file, fs::copy_options::overwrite_existing);
  sqlite3* connection = nullptr;
  if (sqlite3_open(file.c_str(), &connection) != SQLITE_OK) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), sqlite3_errmsg(connection));
    std::exit(1);
  }
  const int step_seconds = 365 * 86400 / (kClassroomRounds * kGrowth);
  const std::string copies =
      "INSERT INTO rounds(played_at, utc_offset, player_id, exercise, figure, wrong, shown, grade)"
      " SELECT played_at + copy.k * " +
      std::to_string(step_seconds) +
      ", utc_offset, player_id, exercise, figure, wrong, shown, grade"
      " FROM rounds, (WITH RECURSIVE k(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM k WHERE k < " +
      std::to_string(kGrowth - 1) + ") SELECT k FROM k) AS copy";
  execute_or_exit(connection, "BEGIN");
  execute_or_exit(connection, copies.c_str());
  execute_or_exit(connection, "COMMIT");
  sqlite3_close(connection);
}

void print_row(const char* what, double game_ms, double floor_ms) {
  std::printf("  %-52s %9.2f ms %9.2f ms %8.2f\n", what, game_ms, floor_ms, game_ms / floor_ms);
}

void print_goal(const std::string& what, double value, double goal, const char* unit) {
  std::printf("  %-60s %9.2f%s  at most %.0f%s: %s\n", what.c_str(), value, unit, goal, unit,
              value <= goal ? "met" : "MISSED");
}

// The size of a record, for the rows.
struct Size {
  int rounds;
  int players;
  fs::path file;
};

// "1,000,000" for 1000000.
std::string rounds_text(int rounds) {
  const std::string digits = std::to_string(rounds);
  std::string text;
  for (std::size_t at = 0; at < digits.size(); ++at) {
    if (at > 0 && (digits.size() - at) % 3 == 0) text += ',';
    text += digits[at];
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  WSettings::use_file(std::nullopt);
  if (argc == 3 && std::strcmp(argv[1], kFirstOpeningMode) == 0) {
    std::printf("%.3f\n", openings_ms(argv[2], 1).front());
    return 0;
  }
  const fs::path folder = make_bench_folder(argc, argv, "progress_window_bench");

  const Size year{kClassroomRounds, 1, folder / "history-year.sqlite"};
  const Size classroom{kClassroomRounds, kClassroomPlayers, folder / "history-classroom.sqlite"};
  const Size ten_years{kClassroomRounds * kGrowth, 1, folder / "history-ten-times.sqlite"};
  fill_classroom_year(year.file, year.players);
  fill_classroom_year(classroom.file, classroom.players);
  fill_ten_times(year.file, ten_years.file);

  // The chart module is loaded in this process before anything is measured here.
  openings_ms(folder / "loads-the-charts.sqlite", 1);
  const Openings floor = measure_openings(folder / "empty.sqlite");
  std::printf(
      "The progress window, opened and painted (%s), medians of 11 but the first;"
      " the floor is the same window on an empty record\n",
      QApplication::platformName().toUtf8().constData());
  std::printf("  %-52s %12s %12s %8s\n", "", "game", "floor", "ratio");
  std::vector<double> worst_of_one_player;
  for (const Size& size : {year, classroom, ten_years}) {
    const double process_first_ms = first_opening_of_a_process_ms(size.file);
    const Openings openings = measure_openings(size.file);
    std::printf("\n%s rounds, %d player%s (%s rounds each):\n", rounds_text(size.rounds).c_str(),
                size.players, size.players == 1 ? "" : "s",
                rounds_text(size.rounds / size.players).c_str());
    std::printf("  %-52s %9.2f ms\n", "first of a process (loads Qt Charts)", process_first_ms);
    print_row("first of a run (opens the record)", openings.first_ms, floor.first_ms);
    print_row("later openings", openings.again_ms, floor.again_ms);
    if (size.players == 1) {
      worst_of_one_player.push_back(
          std::max({process_first_ms, openings.first_ms, openings.again_ms}));
    }
  }
  fs::remove_all(folder);

  std::printf("\nGoals, one player, by the worst of the openings above:\n");
  print_goal("open the progress window on " + rounds_text(year.rounds) + " rounds",
             worst_of_one_player[0], kProgressWindowGoalMs, " ms");
  print_goal("open the progress window on " + rounds_text(ten_years.rounds) + " rounds",
             worst_of_one_player[1], kProgressWindowGoalMs, " ms");
  print_goal(
      "the " + rounds_text(ten_years.rounds) + " rounds against the " + rounds_text(year.rounds),
      worst_of_one_player[1] / worst_of_one_player[0], kGrowthGoal, "");
}
