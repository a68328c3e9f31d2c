// SPDX-License-Identifier: GPL-3.0-or-later
// The class and its school year, made by the server's admin.
#include "school_year.h"

#include <cstdio>
#include <cstdlib>

#include "exercise_catalogue.h"

namespace school_year {

void run_or_exit(SqlClient& client, const std::string& sql) {
  const SqlOutcome outcome = client.run(sql);
  if (!outcome.ok) {
    std::fprintf(stderr, "%s\n%s\n", sql.c_str(), outcome.message.c_str());
    std::exit(1);
  }
}

void prepare(const TestServer& server) {
  server.create_database(kDatabase);
  const ProgramResult applied = server.apply_schema(kDatabase);
  if (applied.status != 0) {
    std::fprintf(stderr, "schema.sql: %s\n", applied.output.c_str());
    std::exit(1);
  }
  SqlClient admin(server.admin_connection(kDatabase));
  const std::string password(kPassword);
  run_or_exit(admin, "CREATE ROLE seat LOGIN PASSWORD '" + password + "'");
  run_or_exit(admin, "CREATE ROLE teacher LOGIN PASSWORD '" + password + "'");
  run_or_exit(admin, "SELECT denkfalke.add_class('3a')");
  run_or_exit(admin, "SELECT denkfalke.add_player('3a', 'Kind ' || n) FROM generate_series(1, " +
                         std::to_string(kChildren) + ") n");
  run_or_exit(admin, "SELECT denkfalke.allow_seat('seat', '3a')");
  run_or_exit(admin, "SELECT denkfalke.allow_teacher('teacher', '3a')");
}

void fill_year(const TestServer& server) {
  // The menu's exercises as an SQL array; the word exercises, the last three, have no grade.
  std::string exercises = "ARRAY[";
  for (const ExerciseEntry& entry : kExerciseEntries) {
    if (exercises.back() != '[') exercises += ", ";
    exercises += "'" + std::string(entry.caption) + "'";
  }
  exercises += "]";
  const std::string count = std::to_string(kExerciseEntries.size());
  const std::string graded = std::to_string(kExerciseEntries.size() - 3);
  SqlClient admin(server.admin_connection(kDatabase));
  run_or_exit(admin,
              "INSERT INTO denkfalke.played_rounds (round_id, player_id, played_at,"
              " utc_offset_minutes, exercise, figure, grade, duration_seconds, seat)"
              " SELECT gen_random_uuid(), p.id, to_timestamp(" +
                  std::to_string(kYearStart) + " + n * " +
                  std::to_string(kYearWeeks * 7 * 86400 / kYearRounds) + "), 120, (" + exercises +
                  ")[n % " + count + " + 1], n % 16," + " CASE WHEN n % " + count + " < " + graded +
                  " THEN 'Note ' || (n % 6 + 1) END, 60, 'seat'"
                  " FROM generate_series(0, " +
                  std::to_string(kYearRounds) +
                  " - 1) n"
                  " JOIN denkfalke.players p ON p.name = 'Kind ' || (n / " +
                  count + " % " + std::to_string(kChildren) + " + 1)");
  run_or_exit(admin, "VACUUM ANALYZE denkfalke.played_rounds");
}

std::string connection_of(const TestServer& server, std::string_view login) {
  return server.tcp_connection(login, kPassword, kDatabase) + " sslmode=disable";
}

}  // namespace school_year
