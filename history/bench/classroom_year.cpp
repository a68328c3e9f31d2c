// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom_year.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "exercise_catalogue.h"
#include "history_store.h"
#include "round_id.h"
#include "round_writing.h"
#include "sqlite_connection.h"

namespace {

// Used after calls that return only a code; the message comes from the connection's last error.
[[noreturn]] void exit_with(const char* what, sqlite3* connection) {
  std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(connection));
  std::exit(1);
}

}  // namespace

// sqlite3_exec may leave message null, so "error" stands in for it, and the message is freed
// before the exit.
void execute_or_exit(sqlite3* connection, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(connection, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::fprintf(stderr, "%s: %s\n", sql, message ? message : "error");
    sqlite3_free(message);
    std::exit(1);
  }
}

// The process id in the name keeps concurrent runs out of each other's folders; create_directories
// also succeeds when the folder already exists.
std::filesystem::path make_bench_folder(int argc, char** argv, std::string_view name) {
  const std::filesystem::path parent = argc > 1
                                           ? std::filesystem::absolute(argv[1]).lexically_normal()
                                           : std::filesystem::temp_directory_path();
  const std::filesystem::path folder =
      parent / (std::string(name) + "_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

// Numbered from 0: player 0 is "Kind 1".
std::string classroom_player(int player) {
  return "Kind " + std::to_string(player + 1);
}

void fill_classroom_year(const std::filesystem::path& file, int players, int rounds) {
  {
    // The store is scoped so that it closes before the raw connection opens. With 25 players it
    // adds "Kind 2" to "Kind 25" and renames the default player to "Kind 1".
    HistoryStore store(file, kClassroomNow);
    for (int player = 1; player < players; ++player) store.add_player(classroom_player(player));
    store.rename_player(kDefaultPlayerName, classroom_player(0));
  }
  // One transaction for the year, in the game's own way of writing a round: a transaction per
  // round takes minutes. Written through SQLite's own journal, which keeps a page once however
  // often it changes, where the write-ahead log would grow by gigabytes.
  SqliteConnection connection(file);
  execute_or_exit(connection.handle(), "PRAGMA journal_mode = DELETE");
  // A negative cache_size counts kibibytes, so this asks for 256 MiB of page cache.
  execute_or_exit(connection.handle(), "PRAGMA cache_size = -262144");
  WriteTransaction transaction(connection);
  RoundWriter writer(connection, false);
  if (transaction.result() != SQLITE_OK || writer.result() != SQLITE_OK) {
    exit_with("cannot begin writing the year", connection.handle());
  }
  const auto entries = ExerciseCatalogue::all_entries();
  for (int n = 0; n < rounds; ++n) {
    const ExerciseEntry& entry = entries[n % entries.size()];
    RoundRecord round;
    // The multiplication runs in int64 before the division, because n * 365 * kSecondsPerDay
    // overflows int. With 100000 rounds, n = 1 falls 31536000 / 100000 = 315 seconds into the
    // year.
    round.played_at = {kClassroomYearStart + std::int64_t{n} * 365 * kSecondsPerDay / rounds, 60};
    round.player = classroom_player(n % players);
    round.exercise = entry.caption;
    // Always in the range 0 to 15.
    round.figure = static_cast<int>(std::int64_t{n} * 7919 % 16);
    switch (entry.form) {
      case ExerciseForm::Form3:
        round.grade = "Note 3  befriedigend";
        break;
      case ExerciseForm::Form5:
        // Rounds of Form5 carry a word tally of 0, 1 or 2 out of 15 in place of a grade.
        round.words = WordTally{n % 3, 15};
        break;
      default:
        round.grade = "Note 3";
        break;
    }
    // Durations run from 30 to 119 seconds.
    round.duration_seconds = 30 + n % 90;
    round.round_id = new_round_id();
    if (writer.add(round) != SQLITE_DONE) {
      exit_with("a round of the year", connection.handle());
    }
  }
  if (transaction.commit() != SQLITE_OK) exit_with("the year's commit", connection.handle());
  // This follows the commit because SQLite cannot change the journal mode while a transaction is
  // open; it leaves the file in WAL mode for the readers and stores that follow.
  execute_or_exit(connection.handle(), "PRAGMA journal_mode = WAL");
}
