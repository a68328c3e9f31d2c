// SPDX-License-Identifier: GPL-3.0-or-later
// The steps from one version of the progress record's tables to the next.
#include "history_schema.h"

#include <array>
#include <string>

#include "player_name.h"

namespace {

int create_rounds(SqliteConnection& connection) {
  return connection.execute(
      "CREATE TABLE rounds ("
      "  id INTEGER PRIMARY KEY,"
      "  played_at INTEGER NOT NULL,"   // seconds since 1970 UTC
      "  utc_offset INTEGER NOT NULL,"  // minutes, local time minus UTC
      "  player TEXT NOT NULL,"
      "  exercise TEXT NOT NULL,"
      "  figure INTEGER NOT NULL,"
      "  wrong INTEGER,"
      "  shown INTEGER,"
      "  grade TEXT);"
      "CREATE INDEX rounds_by_time ON rounds(played_at);");
}

int add_default_player_if_none(SqliteConnection& connection) {
  SqliteStatement insert = connection.prepare(
      "INSERT INTO players(name) SELECT ?1 WHERE NOT EXISTS (SELECT 1 FROM players)");
  if (insert.result() != SQLITE_OK) return insert.result();
  return insert.bind(1, kDefaultPlayerName).step();
}

// Every name found in the rounds becomes a player, in the order of their first rounds; the
// rounds refer to them by number, and go with them when they are removed.
int move_players_to_their_table(SqliteConnection& connection) {
  const int result = connection.execute(
      "CREATE TABLE players ("
      "  id INTEGER PRIMARY KEY,"
      "  name TEXT NOT NULL UNIQUE);"
      "INSERT INTO players(name) SELECT player FROM rounds GROUP BY player ORDER BY MIN(id);"
      "CREATE TABLE rounds_with_player_id ("
      "  id INTEGER PRIMARY KEY,"
      "  played_at INTEGER NOT NULL,"
      "  utc_offset INTEGER NOT NULL,"
      "  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,"
      "  exercise TEXT NOT NULL,"
      "  figure INTEGER NOT NULL,"
      "  wrong INTEGER,"
      "  shown INTEGER,"
      "  grade TEXT);"
      "INSERT INTO rounds_with_player_id"
      "  SELECT rounds.id, played_at, utc_offset, players.id, exercise, figure, wrong, shown, grade"
      "  FROM rounds JOIN players ON players.name = rounds.player;"
      "DROP TABLE rounds;"
      "ALTER TABLE rounds_with_player_id RENAME TO rounds;"
      "CREATE INDEX rounds_by_player_time ON rounds(player_id, played_at);"
      "CREATE INDEX rounds_by_player_exercise ON rounds(player_id, exercise, played_at);"
      "CREATE INDEX rounds_by_player_exercise_figure"
      "  ON rounds(player_id, exercise, figure, played_at);");
  if (result != SQLITE_OK) return result;
  const int added = add_default_player_if_none(connection);
  return added == SQLITE_DONE ? SQLITE_OK : added;
}

using SchemaStep = int (*)(SqliteConnection&);

// Step i leads from version i to version i + 1.
constexpr std::array<SchemaStep, kSchemaVersion> kSchemaSteps{
    create_rounds,
    move_players_to_their_table,
};

std::optional<std::int64_t> user_version(SqliteConnection& connection) {
  return connection.query_integer("PRAGMA user_version");
}

bool is_known(std::int64_t version) {
  return version >= 0 && version <= kSchemaVersion;
}

int set_user_version(SqliteConnection& connection, int version) {
  return connection.execute(("PRAGMA user_version = " + std::to_string(version)).c_str());
}

}  // namespace

SchemaResult bring_schema_up_to_date(SqliteConnection& connection) {
  std::optional<std::int64_t> version = user_version(connection);
  if (!version) return {SchemaOutcome::failed, connection.failure(connection.last_error())};
  if (*version == kSchemaVersion) return {SchemaOutcome::ready};
  if (!is_known(*version)) return {SchemaOutcome::unknown_version};

  WriteTransaction transaction(connection);
  if (transaction.result() != SQLITE_OK) {
    return {SchemaOutcome::failed, connection.failure(transaction.result())};
  }
  // Another copy of the game may have upgraded the file while this one waited.
  version = user_version(connection);
  if (!version) return {SchemaOutcome::failed, connection.failure(connection.last_error())};
  if (!is_known(*version)) return {SchemaOutcome::unknown_version};
  for (auto step = *version; step < kSchemaVersion; ++step) {
    const int result = kSchemaSteps[static_cast<std::size_t>(step)](connection);
    if (result != SQLITE_OK) return {SchemaOutcome::failed, connection.failure(result)};
  }
  int result = set_user_version(connection, kSchemaVersion);
  if (result == SQLITE_OK) result = transaction.commit();
  if (result != SQLITE_OK) return {SchemaOutcome::failed, connection.failure(result)};
  return {SchemaOutcome::ready};
}
