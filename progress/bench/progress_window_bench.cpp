// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the progress window "Fortschritt" on one player's 100,000 and 1,000,000 rounds, from
// the call that opens it until it is painted with its overview (what a parent reads first), and
// until it shows all it read (the chart and the first page of rounds too), beside the same
// window on an empty record: the floor, measured in the same run. Also the longest time the
// event loop was held up meanwhile: the window must never freeze. The process's very first
// opening also opens the record and loads the chart module.
//   progress_window_bench [FOLDER]  works in a fresh folder inside FOLDER (the temporary folder
//                                   unless given), which should lie on the disk the game's
//                                   files lie on
#include <QApplication>
#include <QTimer>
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

using Clock = std::chrono::steady_clock;

// The largest record measured: ten classrooms' years, all of one player.
constexpr int kLargestRecordRounds = 1000000;
// The event loop may be held up this long at most, at any time.
constexpr double kLongestStallGoalMs = 100;
// The 1,000,000 rounds may take at most this many times as long as the 100,000.
constexpr double kGrowthGoal = 2;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Opening {
  double overview_ms = 0;  // until painted with its overview
  double shown_ms = 0;     // until all it read is shown and painted
  double stall_ms = 0;     // the longest the event loop was held up meanwhile
};

// Turns the event loop until `done`.
void wait_until(const std::function<bool()>& done) {
  while (!done()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

// Opens the window, waits until it shows all it read, paints it whole, and closes it again.
Opening open_and_paint(ProgressForm& form) {
  Opening opening;
  // A beat at every turn of the event loop: the longest gap between two is the longest stall.
  Clock::time_point last_beat = Clock::now();
  QTimer beat;
  QObject::connect(&beat, &QTimer::timeout, [&] {
    opening.stall_ms = std::max(opening.stall_ms, ms_since(last_beat));
    last_beat = Clock::now();
  });
  beat.start(0);
  const auto start = Clock::now();
  last_beat = start;
  form.show(nullptr);
  if (!form.has_window()) {
    std::fprintf(stderr, "the progress window did not open: %s\n", form.last_error().str().c_str());
    std::exit(1);
  }
  wait_until([&] { return !form.label_woche->get_text().str().empty(); });
  form.native()->grab();
  opening.overview_ms = ms_since(start);
  wait_until([&] { return !form.is_reading(); });
  form.native()->grab();
  QApplication::processEvents();
  opening.shown_ms = ms_since(start);
  opening.stall_ms = std::max(opening.stall_ms, ms_since(last_beat));
  form.destroy();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return opening;
}

struct Openings {
  Opening first;  // the record opened with the window, as at the game's first opening
  Opening again;  // medians of later openings, the record open already; the longest stall
};

double median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

Openings measure_openings(const fs::path& file) {
  RoundRecorder recorder(file, [] { return kClassroomNow; });
  recorder.set_player(classroom_player(0));
  PlayerChoice players(recorder);
  players.load_players();
  ProgressForm form(players, recorder, [] { return kClassroomNow; });
  Openings openings{open_and_paint(form), {}};
  std::vector<double> overview_times;
  std::vector<double> shown_times;
  for (int run = 0; run < 11; ++run) {
    const Opening again = open_and_paint(form);
    overview_times.push_back(again.overview_ms);
    shown_times.push_back(again.shown_ms);
    openings.again.stall_ms = std::max(openings.again.stall_ms, again.stall_ms);
  }
  openings.again.overview_ms = median(overview_times);
  openings.again.shown_ms = median(shown_times);
  return openings;
}

void print_row(const char* what, const Opening& game, const Opening& floor) {
  std::printf("  %-34s %9.2f ms %9.2f ms %9.2f ms %9.2f ms %9.2f ms\n", what, game.overview_ms,
              game.shown_ms, floor.overview_ms, floor.shown_ms, game.stall_ms);
}

void print_goal(const char* what, double value, const char* unit, double goal) {
  std::printf("  %-52s %9.2f %s  at most %.0f%s: %s\n", what, value, unit, goal, unit,
              value <= goal ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  WSettings::use_file(std::nullopt);
  const fs::path folder = make_bench_folder(argc, argv, "progress_window_bench");

  const auto record_of = [&](int rounds) {
    return folder / ("history-" + std::to_string(rounds) + ".sqlite");
  };
  const int sizes[] = {kClassroomRounds, kLargestRecordRounds};
  for (const int rounds : sizes) fill_classroom_year(record_of(rounds), 1, rounds);

  // The very first opening of the process, on the largest record, also loads Qt Charts.
  const Opening very_first = measure_openings(record_of(kLargestRecordRounds)).first;
  const Openings floor = measure_openings(folder / "empty.sqlite");
  std::printf(
      "The progress window, opened until painted with its overview, and until it shows all it"
      " read (%s); medians of 11 but the first; the floor is the same window on an empty record\n",
      QApplication::platformName().toUtf8().constData());
  std::printf("  %-34s %12s %12s %12s %12s %12s\n", "", "overview", "all", "floor: ov.",
              "floor: all", "longest stall");
  Opening worst = very_first;
  std::vector<double> worst_of_size;
  for (const int rounds : sizes) {
    const Openings year = measure_openings(record_of(rounds));
    std::printf("\n%d rounds of one player:\n", rounds);
    print_row("first opening (opens the record)", year.first, floor.first);
    print_row("later openings", year.again, floor.again);
    worst_of_size.push_back(std::max(year.first.shown_ms, year.again.shown_ms));
    for (const Opening& opening : {year.first, year.again}) {
      worst.overview_ms = std::max(worst.overview_ms, opening.overview_ms);
      worst.shown_ms = std::max(worst.shown_ms, opening.shown_ms);
      worst.stall_ms = std::max(worst.stall_ms, opening.stall_ms);
    }
  }
  std::printf("\nfirst of the process, 1,000,000 rounds (loads Qt Charts):\n");
  print_row("", very_first, floor.first);
  fs::remove_all(folder);

  std::printf("\nGoals, by the worst of the openings above:\n");
  print_goal("painted with its overview, 100,000 and 1,000,000 rounds", worst.overview_ms, "ms",
             kProgressWindowGoalMs);
  print_goal("all shown, 100,000 and 1,000,000 rounds", worst.shown_ms, "ms",
             kProgressWindowGoalMs);
  print_goal("1,000,000 rounds against 100,000, all shown (times as long)",
             worst_of_size[1] / worst_of_size[0], "", kGrowthGoal);
  print_goal("the event loop held up at most", worst.stall_ms, "ms", kLongestStallGoalMs);
}
