// SPDX-License-Identifier: GPL-3.0-or-later
#include "classroom_year.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "exercise_catalogue.h"
#include "history_store.h"

void execute_or_exit(sqlite3* connection, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(connection, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::fprintf(stderr, "%s: %s\n", sql, message ? message : "error");
    sqlite3_free(message);
    std::exit(1);
  }
}

std::filesystem::path make_bench_folder(int argc, char** argv, std::string_view name) {
  const std::filesystem::path parent = argc > 1
                                           ? std::filesystem::absolute(argv[1]).lexically_normal()
                                           : std::filesystem::temp_directory_path();
  const std::filesystem::path folder =
      parent / (std::string(name) + "_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

std::string classroom_player(int player) {
  return "Kind " + std::to_string(player + 1);
}

void fill_classroom_year(const std::filesystem::path& file, int players) {
  {
    HistoryStore store(file, kClassroomNow);
    for (int player = 1; player < players; ++player) store.add_player(classroom_player(player));
    store.rename_player(kDefaultPlayerName, classroom_player(0));
  }
  // One transaction for the year: the store's own way, a transaction per round, takes minutes.
  sqlite3* connection = nullptr;
  sqlite3_open(file.c_str(), &connection);
  execute_or_exit(connection, "BEGIN");
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(connection,
                     "INSERT INTO rounds(played_at, utc_offset, player_id, exercise, figure, wrong,"
                     " shown, grade) VALUES (?1, 60, ?2, ?3, ?4, ?5, ?6, ?7)",
                     -1, &insert, nullptr);
  const auto entries = ExerciseCatalogue::all_entries();
  for (int n = 0; n < kClassroomRounds; ++n) {
    const ExerciseEntry& entry = entries[n % entries.size()];
    const bool words = entry.form == ExerciseForm::Form5;
    sqlite3_bind_int64(insert, 1,
                       kClassroomYearStart + std::int64_t{n} * 365 * kSecondsPerDay / kClassroomRounds);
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
  execute_or_exit(connection, "COMMIT");
  sqlite3_close(connection);
}
