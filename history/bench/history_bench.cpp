// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the progress record on 100,000 rounds: recording a round and the progress window's
// queries, each beside a floor measured in the same run: bare SQLite doing the least the same
// work needs; then the goals those figures are held to.
//   history_bench [FOLDER]  works in a fresh folder inside FOLDER (the temporary folder unless
//                           given), which should lie on the disk the game's files lie on
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "history_store.h"
#include "round_recorder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 100000;
constexpr int kPlayers = 25;
constexpr std::int64_t kYearStart = 1704067200;  // 2024-01-01T00:00:00Z
constexpr LocalTime kNow{kYearStart + 365 * 86400, 60};

// The goals: a round is recorded in a few milliseconds, and the progress window opens on a
// classroom's year of rounds within 300 ms. They are reported, not enforced: speed on a shared
// machine is no pass or fail.
constexpr double kRecordGoalMs = 5;
constexpr double kWindowGoalMs = 300;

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

void execute(sqlite3* connection, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(connection, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::fprintf(stderr, "%s: %s\n", sql, message ? message : "error");
    sqlite3_free(message);
    std::exit(1);
  }
}

std::string player_name(int player) {
  return "Kind " + std::to_string(player + 1);
}

// A year of a classroom's rounds: `players` players taking turns, every exercise of the menu in
// turn, at even steps through the year, written at once.
void fill(const fs::path& file, int players) {
  {
    HistoryStore store(file, kNow);
    for (int player = 1; player < players; ++player) store.add_player(player_name(player));
    store.rename_player(kDefaultPlayerName, player_name(0));
  }
  sqlite3* connection = nullptr;
  sqlite3_open(file.c_str(), &connection);
  execute(connection, "BEGIN");
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(connection,
                     "INSERT INTO rounds(played_at, utc_offset, player_id, exercise, figure, wrong,"
                     " shown, grade) VALUES (?1, 60, ?2, ?3, ?4, ?5, ?6, ?7)",
                     -1, &insert, nullptr);
  const auto entries = ExerciseCatalogue::all_entries();
  for (int n = 0; n < kRounds; ++n) {
    const ExerciseEntry& entry = entries[n % entries.size()];
    const bool words = entry.form == ExerciseForm::Form5;
    sqlite3_bind_int64(insert, 1, kYearStart + std::int64_t{n} * 365 * 86400 / kRounds);
    sqlite3_bind_int64(insert, 2, n % players + 1);
    sqlite3_bind_text(insert, 3, entry.caption.data(), static_cast<int>(entry.caption.size()),
                      SQLITE_STATIC);
    sqlite3_bind_int(insert, 4, n * 7919 % 16);
    if (words) {
      sqlite3_bind_int(insert, 5, n % 3);
      sqlite3_bind_int(insert, 6, 15);
      sqlite3_bind_null(insert, 7);
    } else {
      sqlite3_bind_null(insert, 5);
      sqlite3_bind_null(insert, 6);
      sqlite3_bind_text(insert, 7, "Note 3", -1, SQLITE_STATIC);
    }
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  execute(connection, "COMMIT");
  sqlite3_close(connection);
}

// The bare insert: one row in its own transaction, with SQLite's defaults or in WAL mode.
double bare_insert_ms(const fs::path& file, bool wal) {
  sqlite3* connection = nullptr;
  sqlite3_open(file.c_str(), &connection);
  if (wal) execute(connection, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL");
  execute(connection, "CREATE TABLE t (id INTEGER PRIMARY KEY, figure INTEGER)");
  const double ms =
      median_ms(201, [&] { execute(connection, "INSERT INTO t(figure) VALUES (7)"); });
  sqlite3_close(connection);
  return ms;
}

// The bare read: every round of one player since `since`, columns stepped over, nothing built.
double bare_read_ms(const fs::path& file, std::int64_t since) {
  sqlite3* connection = nullptr;
  sqlite3_open(file.c_str(), &connection);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(connection,
                     "SELECT played_at, utc_offset, exercise, figure, wrong, shown, grade"
                     " FROM rounds WHERE player_id = 1 AND played_at >= ?1"
                     " ORDER BY played_at, id",
                     -1, &select, nullptr);
  const double ms = median_ms(11, [&] {
    sqlite3_bind_int64(select, 1, since);
    while (sqlite3_step(select) == SQLITE_ROW) {
      for (int column = 0; column < 7; ++column) sqlite3_column_text(select, column);
    }
    sqlite3_reset(select);
  });
  sqlite3_finalize(select);
  sqlite3_close(connection);
  return ms;
}

void print_row(const char* what, double game_ms, double floor_ms, const char* floor) {
  std::printf("  %-44s %9.2f ms %9.2f ms %7.1fx  %s\n", what, game_ms, floor_ms, game_ms / floor_ms,
              floor);
}

// The progress window opening on one player's rounds of a period: the players, the summary per
// exercise, the table of the rounds and the chart of one exercise.
void open_window(HistoryStore& store, Period period) {
  store.players();
  store.summaries(player_name(0), period, kNow);
  store.rounds(player_name(0), period, kNow);
  store.rounds_of_exercise(player_name(0), "Zahlenstraße 1", period, kNow);
}

// The worst figures of all runs, held to the goals at the end.
struct Worst {
  double record_ms = 0;
  double first_round_ms = 0;
  double window_ms = 0;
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

void measure(const fs::path& folder, int players, Worst& worst) {
  const fs::path file = folder / ("history-" + std::to_string(players) + ".sqlite");
  fill(file, players);
  std::printf("\n%d rounds, %d player%s (%d rounds each):\n", kRounds, players,
              players == 1 ? "" : "s", kRounds / players);

  const double open_ms = median_ms(5, [&] { HistoryStore store(file, kNow); });
  HistoryStore store(file, kNow);
  int n = 0;
  const double record_ms = median_ms(201, [&] {
    store.record({{kNow.utc_seconds + n++, 60},
                  player_name(0),
                  "Zahlenstraße 1",
                  12,
                  std::nullopt,
                  "Note 3"});
  });
  const double bare_default =
      bare_insert_ms(folder / ("bare-default-" + std::to_string(players)), false);
  const double bare_wal = bare_insert_ms(folder / ("bare-wal-" + std::to_string(players)), true);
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
  std::printf("  %-44s %9.2f ms\n", "the first round of a run (opens the file)", first_round_ms);
  worst.record_ms = std::max({worst.record_ms, record_ms, recorder_ms});
  worst.first_round_ms = std::max(worst.first_round_ms, first_round_ms);

  const double bare_all = bare_read_ms(file, INT64_MIN);
  const double bare_week = bare_read_ms(file, kNow.utc_seconds - 7 * 86400);
  for (const auto& [period, name, bare] : {std::tuple{Period::all, "all", bare_all},
                                           std::tuple{Period::last_7_days, "week", bare_week}}) {
    const std::string label = std::string("open the progress window (") + name + ")";
    // Clang 14 lets no lambda capture a structured binding; a copy it can.
    const Period in = period;
    const double window_ms = median_ms(11, [&] { open_window(store, in); });
    print_row(label.c_str(), window_ms, bare, "bare SELECT of the player's rounds in the period");
    worst.window_ms = std::max(worst.window_ms, window_ms);
  }
  print_row("summary per exercise (all)",
            median_ms(11, [&] { store.summaries(player_name(0), Period::all, kNow); }), bare_all,
            "bare SELECT of the player's rounds in the period");
  print_row("table of rounds (all)",
            median_ms(11, [&] { store.rounds(player_name(0), Period::all, kNow); }), bare_all,
            "bare SELECT of the player's rounds in the period");
  std::printf("  %-44s %9.2f ms\n", "open the file (with its quick check)", open_ms);
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path parent =
      argc > 1 ? fs::absolute(argv[1]).lexically_normal() : fs::temp_directory_path();
  const fs::path folder = parent / ("history_bench_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::printf("Progress record on SQLite %s in %s, medians; the floor in the same run\n",
              sqlite3_libversion(), parent.c_str());
  std::printf("  %-44s %12s %12s %8s\n", "", "game", "floor", "ratio");
  Worst worst;
  measure(folder, 1, worst);
  measure(folder, kPlayers, worst);
  fs::remove_all(folder);

  std::printf("\nGoals, by the worst of the figures above:\n");
  print_goal("record one round", worst.record_ms, kRecordGoalMs);
  print_goal("open the progress window on 100,000 rounds", worst.window_ms, kWindowGoalMs);
  // Once a run: the file's quick check when it is opened reads every page.
  print_goal("the first round of a run (opens the file)", worst.first_round_ms, kRecordGoalMs);
}
