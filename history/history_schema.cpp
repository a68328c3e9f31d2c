// SPDX-License-Identifier: GPL-3.0-or-later
// The steps from one version of the progress record's tables to the next.
#include "history_schema.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "day_tallies.h"
#include "player_name.h"
#include "round_id.h"
#include "round_reading.h"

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

// The SQL function that makes a new round id, for the rounds of a file being upgraded; there for
// as long as it lives.
class RoundIdFunction {
 public:
  static constexpr const char* kName = "denkfalke_new_round_id";

  explicit RoundIdFunction(SqliteConnection& connection) : connection_(connection) {
    result_ = sqlite3_create_function_v2(connection.handle(), kName, 0, SQLITE_UTF8, &ids_, &make,
                                         nullptr, nullptr, nullptr);
  }
  ~RoundIdFunction() {
    sqlite3_create_function_v2(connection_.handle(), kName, 0, SQLITE_UTF8, nullptr, nullptr,
                               nullptr, nullptr, nullptr);
  }
  RoundIdFunction(const RoundIdFunction&) = delete;
  RoundIdFunction& operator=(const RoundIdFunction&) = delete;

  int result() const { return result_; }

 private:
  static void make(sqlite3_context* context, int /*count*/, sqlite3_value** /*values*/) {
    const std::string id = static_cast<RoundIdBatch*>(sqlite3_user_data(context))->next();
    sqlite3_result_text(context, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
  }

  SqliteConnection& connection_;
  RoundIdBatch ids_;
  int result_ = SQLITE_OK;
};

// Counts every round already recorded into the tallies per day, leaving out those whose values
// are out of what the game records (see is_recordable).
int tally_every_round(SqliteConnection& connection) {
  DayTallyWriter tallies(connection);
  if (tallies.result() != SQLITE_OK) return tallies.result();
  SqliteStatement select =
      connection.prepare(std::string(kSelectRounds) + std::string(kFromRounds));
  if (select.result() != SQLITE_OK) return select.result();
  int added = SQLITE_DONE;
  const int stepped = for_each_row(select, [&](const SqliteStatement& row) {
    const RoundRow read = round_row_from(row);
    if (added == SQLITE_DONE && is_recordable(read.round)) {
      added = tallies.add(read.player_id, read.round);
    }
  });
  if (added != SQLITE_DONE) return added;
  return stepped == SQLITE_DONE ? SQLITE_OK : stepped;
}

// Every round gets an id of its own, made now, and room for its playing time, unknown for the
// rounds recorded so far; beside them the tallies per day, counted from the rounds, and the
// outbox for a school server, empty.
int add_ids_durations_tallies_and_outbox(SqliteConnection& connection) {
  const RoundIdFunction round_ids(connection);
  if (round_ids.result() != SQLITE_OK) return round_ids.result();
  // Columns are added in place, without copying the rounds: their ids are written into each
  // row, and indexed at once, sorted.
  const int result = connection.execute(
      "ALTER TABLE rounds ADD COLUMN round_uuid TEXT NOT NULL DEFAULT '';"  // made where played
      "ALTER TABLE rounds ADD COLUMN duration_seconds INTEGER;"             // NULL where not known
      "UPDATE rounds SET round_uuid = denkfalke_new_round_id();"
      "CREATE UNIQUE INDEX rounds_by_round_id ON rounds(round_uuid);"
      // Holds each round's offset and figure too, so that a summary counts the rounds at a
      // period's edges from the index alone.
      "DROP INDEX rounds_by_player_exercise;"
      "CREATE INDEX rounds_by_player_exercise"
      "  ON rounds(player_id, exercise, played_at, utc_offset, figure);"
      "CREATE TABLE day_tallies ("
      "  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,"
      "  day INTEGER NOT NULL,"  // the round's local date, days since 1970-01-01
      "  exercise TEXT NOT NULL,"
      "  rounds INTEGER NOT NULL,"
      "  best_figure INTEGER NOT NULL,"
      "  timed_rounds INTEGER NOT NULL,"
      "  seconds_played INTEGER NOT NULL,"
      "  PRIMARY KEY (player_id, day, exercise)) WITHOUT ROWID;"
      "CREATE TABLE outbox ("
      "  round_id INTEGER PRIMARY KEY REFERENCES rounds(id) ON DELETE CASCADE);");
  if (result != SQLITE_OK) return result;
  return tally_every_round(connection);
}

// A cache that holds the pages an upgrade changes, so that none is written twice, for as long as
// it lives; SQLite's own size afterwards.
class LargerCache {
 public:
  explicit LargerCache(SqliteConnection& connection) : connection_(connection) {
    connection_.execute("PRAGMA cache_size = -262144");  // KiB
  }
  ~LargerCache() { connection_.execute("PRAGMA cache_size = -2000"); }
  LargerCache(const LargerCache&) = delete;
  LargerCache& operator=(const LargerCache&) = delete;

 private:
  SqliteConnection& connection_;
};

using SchemaStep = int (*)(SqliteConnection&);

// Step i leads from version i to version i + 1.
constexpr std::array<SchemaStep, kSchemaVersion> kSchemaSteps{
    create_rounds,
    move_players_to_their_table,
    add_ids_durations_tallies_and_outbox,
};

// The tables of this program's record, and which versions have which columns.
struct TableShape {
  std::string_view table;
  int first_version;  // the first version with the table in this shape
  int last_version;   // the last one
  std::span<const std::string_view> columns;
};

constexpr std::array<std::string_view, 9> kRoundsOfVersion1{
    "id", "played_at", "utc_offset", "player", "exercise", "figure", "wrong", "shown", "grade"};
constexpr std::array<std::string_view, 9> kRoundsOfVersion2{
    "id", "played_at", "utc_offset", "player_id", "exercise", "figure", "wrong", "shown", "grade"};
constexpr std::array<std::string_view, 11> kRoundsOfVersion3{
    "id",    "played_at", "utc_offset", "player_id",  "exercise",        "figure",
    "wrong", "shown",     "grade",      "round_uuid", "duration_seconds"};
constexpr std::array<std::string_view, 2> kPlayers{"id", "name"};
constexpr std::array<std::string_view, 7> kDayTallies{
    "player_id", "day", "exercise", "rounds", "best_figure", "timed_rounds", "seconds_played"};
constexpr std::array<std::string_view, 1> kOutbox{"round_id"};

// clang-format off
constexpr std::array<TableShape, 6> kTableShapes{{
    // table          first last  columns
    {"rounds",        1,    1,    kRoundsOfVersion1},
    {"rounds",        2,    2,    kRoundsOfVersion2},
    {"rounds",        3,    3,    kRoundsOfVersion3},
    {"players",       2,    3,    kPlayers},
    {"day_tallies",   3,    3,    kDayTallies},
    {"outbox",        3,    3,    kOutbox},
}};
// clang-format on

constexpr std::array<std::string_view, 4> kOurTables{"rounds", "players", "day_tallies", "outbox"};

std::optional<std::int64_t> user_version(SqliteConnection& connection) {
  return connection.query_integer("PRAGMA user_version");
}

bool is_known(std::int64_t version) {
  return version >= 0 && version <= kSchemaVersion;
}

// The table's columns in their order; none when there is no such table.
std::vector<std::string> columns_of(SqliteConnection& connection, std::string_view table,
                                    int& failure) {
  SqliteStatement select =
      connection.prepare("SELECT name FROM pragma_table_info(?1) ORDER BY cid");
  std::vector<std::string> columns;
  const int result = for_each_row(
      select.bind(1, table), [&](const SqliteStatement& row) { columns.push_back(row.text(0)); });
  if (result != SQLITE_DONE) failure = result;
  return columns;
}

// Whether each of our tables is there exactly when the version has it, with its columns.
SchemaResult check_tables(SqliteConnection& connection, std::int64_t version) {
  int failure = SQLITE_OK;
  for (const std::string_view table : kOurTables) {
    const std::vector<std::string> found = columns_of(connection, table, failure);
    if (failure != SQLITE_OK) return {SchemaOutcome::failed, version, connection.failure(failure)};
    const auto shape = std::find_if(kTableShapes.begin(), kTableShapes.end(), [&](const auto& s) {
      return s.table == table && s.first_version <= version && version <= s.last_version;
    });
    const bool expected = shape != kTableShapes.end();
    if (!expected && !found.empty()) return {SchemaOutcome::untrusted, version};
    if (expected &&
        !std::equal(found.begin(), found.end(), shape->columns.begin(), shape->columns.end())) {
      return {SchemaOutcome::untrusted, version};
    }
  }
  return {SchemaOutcome::ready, version};
}

// The version and whether the tables are that version's, on a transaction the caller holds.
SchemaResult check_in_transaction(SqliteConnection& connection) {
  const std::optional<std::int64_t> version = user_version(connection);
  if (!version) {
    return {SchemaOutcome::failed, 0, connection.failure(connection.last_error())};
  }
  if (!is_known(*version)) return {SchemaOutcome::unknown_version, *version};
  return check_tables(connection, *version);
}

int set_user_version(SqliteConnection& connection, int version) {
  return connection.execute(("PRAGMA user_version = " + std::to_string(version)).c_str());
}

}  // namespace

SchemaResult check_schema(SqliteConnection& connection) {
  const ReadTransaction transaction(connection);
  if (transaction.result() != SQLITE_OK) {
    return {SchemaOutcome::failed, 0, connection.failure(transaction.result())};
  }
  return check_in_transaction(connection);
}

SchemaResult bring_schema_up_to_date(SqliteConnection& connection) {
  SchemaResult checked = check_schema(connection);
  if (checked.outcome != SchemaOutcome::ready || checked.version == kSchemaVersion) return checked;

  WriteTransaction transaction(connection);
  if (transaction.result() != SQLITE_OK) {
    return {SchemaOutcome::failed, checked.version, connection.failure(transaction.result())};
  }
  // Another copy of the game may have upgraded the file while this one waited.
  checked = check_in_transaction(connection);
  if (checked.outcome != SchemaOutcome::ready || checked.version == kSchemaVersion) return checked;
  const LargerCache cache(connection);
  for (auto step = checked.version; step < kSchemaVersion; ++step) {
    const int result = kSchemaSteps[static_cast<std::size_t>(step)](connection);
    if (result != SQLITE_OK) {
      return {SchemaOutcome::failed, checked.version, connection.failure(result)};
    }
  }
  int result = set_user_version(connection, kSchemaVersion);
  if (result == SQLITE_OK) result = transaction.commit();
  if (result != SQLITE_OK) {
    return {SchemaOutcome::failed, checked.version, connection.failure(result)};
  }
  return {SchemaOutcome::ready, kSchemaVersion};
}
