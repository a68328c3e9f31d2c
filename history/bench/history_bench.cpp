// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the progress record on 100,000 and 1,000,000 rounds: recording a round, the first
// round of a run and the progress window's queries, each beside a floor measured in the same
// run: bare SQLite doing the least the same work needs; then the goals those figures are held to.
//   history_bench [FOLDER]  works in a fresh folder inside FOLDER (the temporary folder unless
//                           given), which should lie on the disk the game's files lie on
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "classroom_year.h"
#include "history_reader.h"
#include "history_store.h"
#include "round_recorder.h"
#include "rounds_export.h"

namespace fs = std::filesystem;

namespace {

// The largest record measured: ten classrooms' years.
constexpr int kLargestRecordRounds = 1000000;
constexpr LocalTime kNow = kClassroomNow;

// The goal of a round recorded in a few milliseconds; reported, not enforced. The window's goal
// is held against its queries here, which must leave room for the rest of the window
// (measured whole by progress_window_bench).
constexpr double kRecordGoalMs = 5;

double median_ms(int runs, const std::function<void()>& work) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    work();
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// The bare insert: one row in its own transaction, with SQLite's defaults or in WAL mode.
double bare_insert_ms(const fs::path& file, bool wal) {
  sqlite3* connection = nullptr;
  sqlite3_open(file.c_str(), &connection);
  if (wal) execute_or_exit(connection, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL");
  execute_or_exit(connection, "CREATE TABLE t (id INTEGER PRIMARY KEY, figure INTEGER)");
  const double ms =
      median_ms(201, [&] { execute_or_exit(connection, "INSERT INTO t(figure) VALUES (7)"); });
  sqlite3_close(connection);
  return ms;
}

// The bare first insert of a run: a new connection to the bare WAL file of bare_insert_ms inserts
// one row, while another connection keeps the file open, as the store the game's recorder opens
// beside the bench's. Its first commit syncs the folder as well as the log, as SQLite does once a
// connection: two syncs, where a later round has one.
double bare_first_insert_ms(const fs::path& file) {
  sqlite3* keeper = nullptr;
  sqlite3_open(file.c_str(), &keeper);
  execute_or_exit(keeper, "SELECT count(*) FROM t");
  const double ms = median_ms(5, [&] {
    sqlite3* connection = nullptr;
    sqlite3_open(file.c_str(), &connection);
    execute_or_exit(connection, "PRAGMA synchronous = FULL");
    execute_or_exit(connection, "INSERT INTO t(figure) VALUES (7)");
    sqlite3_close(connection);
  });
  sqlite3_close(keeper);
  return ms;
}

void print_row(const char* what, double game_ms, double floor_ms, const char* floor) {
  std::printf("  %-44s %9.2f ms %9.2f ms %7.1fx  %s\n", what, game_ms, floor_ms, game_ms / floor_ms,
              floor);
}

// The worst figures of all runs, held to the goals at the end.
struct Worst {
  double record_ms = 0;
  double first_round_ms = 0;
  double reader_query_ms = 0;
  std::vector<double> reader_opening_ms;  // of the records of one player, smallest first
};

void print_goal(const char* what, double ms, double goal_ms) {
  std::printf("  %-44s %9.2f ms  at most %.0f ms: %s\n", what, ms, goal_ms,
              ms <= goal_ms ? "met" : "MISSED");
}

// A recorder into the file whose clock moves on a second at each round, as the windows use it.
RoundRecorder recorder_into(const fs::path& file) {
  return RoundRecorder(file, [n = 0]() mutable { return LocalTime{kNow.utc_seconds + n++, 60}; });
}

void record_as_a_window_does(RoundRecorder& recorder) {
  recorder.record_round(ExerciseForm::Form2, "1", RoundResult::graded(12, "Note 3"));
}

// The goals of the reader, which the window will ask from a worker thread: each query within a
// few milliseconds, and the window's opening on ten times the rounds at most twice as long.
constexpr double kReaderQueryGoalMs = 5;
constexpr double kReaderGrowthGoal = 2;

// What the progress window will read when it opens on one player, through the reader: the
// players, the week's summary, this week's and last week's day tallies, the last round of each
// exercise, the first page of the rounds and the rounds of one chart point.
void open_window_through(HistoryReader& reader) {
  const std::string player = classroom_player(0);
  const std::int64_t today = local_day(kNow);
  reader.players();
  reader.period_summary(player, Period::last_7_days, kNow);
  reader.day_tallies(player, today - 13, today, kNow);
  reader.last_rounds(player, kNow);
  reader.rounds_page(player, Period::last_7_days, kNow, std::nullopt, 50);
  reader.rounds_of_day(player, "Zahlenstraße 1", today - 1);
}

// Each of the reader's queries on the file; the median of the window's opening, for the goal.
double measure_reader(const fs::path& file, double& worst_query_ms) {
  HistoryReader reader(file);
  const std::string player = classroom_player(0);
  const std::int64_t today = local_day(kNow);
  const std::optional<RoundPage> first_page =
      reader.rounds_page(player, Period::all, kNow, std::nullopt, 50);
  struct Query {
    const char* what;
    std::function<void()> run;
  };
  const Query queries[] = {
      {"reader: players", [&] { reader.players(); }},
      {"reader: rounds of the player", [&] { reader.round_count(player); }},
      {"reader: summary (week)", [&] { reader.period_summary(player, Period::last_7_days, kNow); }},
      {"reader: summary (30 days)",
       [&] { reader.period_summary(player, Period::last_30_days, kNow); }},
      {"reader: summary (all)", [&] { reader.period_summary(player, Period::all, kNow); }},
      {"reader: day tallies (two weeks)",
       [&] { reader.day_tallies(player, today - 13, today, kNow); }},
      {"reader: day tallies (a year)",
       [&] { reader.day_tallies(player, today - 365, today, kNow); }},
      {"reader: last round of each exercise", [&] { reader.last_rounds(player, kNow); }},
      {"reader: first page of 50 rounds (all)",
       [&] { reader.rounds_page(player, Period::all, kNow, std::nullopt, 50); }},
      {"reader: next page of 50 rounds (all)",
       [&] { reader.rounds_page(player, Period::all, kNow, first_page->next, 50); }},
      {"reader: rounds of a day of one exercise",
       [&] { reader.rounds_of_day(player, "Zahlenstraße 1", today - 1); }},
      {"reader: future rounds", [&] { reader.future_rounds(player, kNow); }},
  };
  for (const Query& query : queries) {
    const double ms = median_ms(21, query.run);
    std::printf("  %-44s %9.2f ms\n", query.what, ms);
    worst_query_ms = std::max(worst_query_ms, ms);
  }
  const double opening_ms = median_ms(21, [&] { open_window_through(reader); });
  std::printf("  %-44s %9.2f ms\n", "reader: the window's opening, all of it", opening_ms);
  return opening_ms;
}

// The export of every round by `denkfalke --export`, in a process of its own: how long it takes
// and the most memory it held.
void measure_export(const fs::path& file, const fs::path& target) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0)
    _exit(export_recorded_rounds(file, target).outcome == ExportOutcome::written ? 0 : 1);
  int status = 0;
  struct rusage usage {};
  ::wait4(child, &status, 0, &usage);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("  %-44s %9.2f s, peak RSS %.1f MB%s\n", "export of every round", seconds,
              static_cast<double>(usage.ru_maxrss) / 1024,
              WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "" : " (FAILED)");
}

// One size of record.
struct RecordSize {
  int rounds;
  int players;
};

constexpr std::array<RecordSize, 3> kSizes{{
    {kClassroomRounds, 1},
    {kClassroomRounds, kClassroomPlayers},
    {kLargestRecordRounds, 1},
}};

void measure(const fs::path& folder, const RecordSize& size, Worst& worst) {
  const int players = size.players;
  const std::string name = std::to_string(size.rounds) + "-" + std::to_string(players);
  const fs::path file = folder / ("history-" + name + ".sqlite");
  const auto fill_start = std::chrono::steady_clock::now();
  fill_classroom_year(file, players, size.rounds);
  std::printf("\n%d rounds, %d player%s (%d rounds each), written in %.1f s:\n", size.rounds,
              players, players == 1 ? "" : "s", size.rounds / players,
              std::chrono::duration<double>(std::chrono::steady_clock::now() - fill_start).count());

  const double open_ms = median_ms(5, [&] { HistoryStore store(file, kNow); });
  HistoryStore store(file, kNow);
  int n = 0;
  const double record_ms = median_ms(201, [&] {
    store.record({{kNow.utc_seconds + n++, 60},
                  classroom_player(0),
                  "Zahlenstraße 1",
                  12,
                  std::nullopt,
                  "Note 3"});
  });
  const double bare_default = bare_insert_ms(folder / ("bare-default-" + name), false);
  const fs::path bare_wal_file = folder / ("bare-wal-" + name);
  const double bare_wal = bare_insert_ms(bare_wal_file, true);
  print_row("record one round", record_ms, bare_default,
            "bare INSERT of one row, own transaction, SQLite's defaults");
  print_row("record one round", record_ms, bare_wal,
            "bare INSERT of one row, own transaction, WAL, synchronous FULL");
  // The windows' way: the recorder adds the exercise's name, the time and the player. Its first
  // round of a run opens the file, which the game does not do at start-up.
  const double first_round_ms = median_ms(5, [&] {
    RoundRecorder first = recorder_into(file);
    record_as_a_window_does(first);
  });
  RoundRecorder recorder = recorder_into(file);
  record_as_a_window_does(recorder);
  const double recorder_ms = median_ms(201, [&] { record_as_a_window_does(recorder); });
  print_row("record one round as the windows do", recorder_ms, bare_wal,
            "bare INSERT of one row, own transaction, WAL, synchronous FULL");
  print_row("the first round of a run (opens the file)", first_round_ms,
            bare_first_insert_ms(bare_wal_file),
            "bare first INSERT of a new connection, WAL, synchronous FULL");
  worst.record_ms = std::max({worst.record_ms, record_ms, recorder_ms});
  worst.first_round_ms = std::max(worst.first_round_ms, first_round_ms);

  std::printf("  %-44s %9.2f ms\n", "open the file", open_ms);
  if (players == 1) {
    worst.reader_opening_ms.push_back(measure_reader(file, worst.reader_query_ms));
    measure_export(file, folder / ("export-" + name + ".csv"));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path folder = make_bench_folder(argc, argv, "history_bench");
  std::printf("Progress record on SQLite %s in %s, medians; the floor in the same run\n",
              sqlite3_libversion(), folder.parent_path().c_str());
  std::printf("  %-44s %12s %12s %8s\n", "", "game", "floor", "ratio");
  Worst worst;
  for (const RecordSize& size : kSizes) measure(folder, size, worst);
  fs::remove_all(folder);

  std::printf("\nGoals, by the worst of the figures above:\n");
  print_goal("record one round", worst.record_ms, kRecordGoalMs);
  print_goal("the first round of a run (opens the file)", worst.first_round_ms, kRecordGoalMs);
  print_goal("each of the reader's queries", worst.reader_query_ms, kReaderQueryGoalMs);
  const std::vector<double>& opening = worst.reader_opening_ms;
  if (opening.size() == 2) {
    const double growth = opening[1] / opening[0];
    std::printf("  %-44s %9.2fx  at most %.0fx: %s\n",
                "the window's opening, 1,000,000 against 100,000", growth, kReaderGrowthGoal,
                growth <= kReaderGrowthGoal ? "met" : "MISSED");
  }
}
