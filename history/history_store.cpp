// SPDX-License-Identifier: GPL-3.0-or-later
// Recording rounds, keeping those that cannot be written yet, the players and the progress
// window's queries.
#include "history_store.h"

#include <utility>

#include "history_file.h"
#include "rounds_csv.h"
#include "sqlite_connection.h"

namespace {

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;
constexpr std::string_view kOrderPlayed = "r.played_at ASC, r.id ASC";
constexpr std::string_view kLatestFirst = "r.played_at DESC, r.id DESC";

// The earliest time of a round in the period; none for all. Leaving the condition out for all
// lets SQLite find a best round straight from its index.
std::optional<std::int64_t> period_start(Period period, LocalTime now) {
  switch (period) {
    case Period::last_7_days:
      return now.utc_seconds - 7 * kSecondsPerDay;
    case Period::last_30_days:
      return now.utc_seconds - 30 * kSecondsPerDay;
    case Period::all:
      break;
  }
  return std::nullopt;
}

// Steps through the rows, handing each to `take`; SQLITE_DONE at the end, else the failure.
template <class Take>
int for_each_row(SqliteStatement& statement, Take take) {
  int result = statement.step();
  for (; result == SQLITE_ROW; result = statement.step()) take(statement);
  return result;
}

// The columns every query of rounds reads, in the order round_from takes them.
constexpr std::string_view kSelectRounds =
    "SELECT r.played_at, r.utc_offset, p.name, r.exercise, r.figure, r.wrong, r.shown, r.grade";
constexpr std::string_view kFromRounds = " FROM rounds r JOIN players p ON p.id = r.player_id";

RoundRecord round_from(const SqliteStatement& row) {
  RoundRecord round;
  round.played_at = {row.integer(0), row.small_integer(1)};
  round.player = row.text(2);
  round.exercise = row.text(3);
  round.figure = row.small_integer(4);
  if (!row.is_null(5) || !row.is_null(6))
    round.words = WordTally{row.small_integer(5), row.small_integer(6)};
  if (!row.is_null(7)) round.grade = row.text(7);
  return round;
}

// The order in which a family's best round comes first.
std::string_view best_first(const FamilyFigure& figure) {
  return figure.better == Better::lower ? "r.figure ASC, r.played_at ASC, r.id ASC"
                                        : "r.figure DESC, r.played_at ASC, r.id ASC";
}

// What a change of the players came to, with SQLite's code when it is `unavailable`: a
// refusal is no failure of the file.
using ChangeResult = std::pair<PlayerChange, int>;

ChangeResult done_unless_taken(int result) {
  if (result == SQLITE_DONE) return {PlayerChange::done, SQLITE_OK};
  if ((result & 0xff) == SQLITE_CONSTRAINT) return {PlayerChange::name_taken, SQLITE_OK};
  return {PlayerChange::unavailable, result};
}

// The refusal of a typed name that cannot be kept; none for one that can.
std::optional<PlayerChange> refusal_of(NameFault fault) {
  switch (fault) {
    case NameFault::none:
      return std::nullopt;
    case NameFault::empty:
      return PlayerChange::empty_name;
    case NameFault::too_long:
      return PlayerChange::name_too_long;
    case NameFault::control_character:
      return PlayerChange::control_character;
    case NameFault::direction_character:
      return PlayerChange::direction_character;
  }
  return PlayerChange::empty_name;
}

std::optional<std::int64_t> player_id(SqliteConnection& database, std::string_view player) {
  SqliteStatement select = database.prepare("SELECT id FROM players WHERE name = ?1");
  if (select.bind(1, player).step() != SQLITE_ROW) return std::nullopt;
  return select.integer(0);
}

// Whether a player other than the one with id `except` has a name that is the same as `name`;
// SQLITE_DONE when the question was answered, else SQLite's failure.
std::pair<bool, int> name_is_taken(SqliteConnection& database, std::string_view name,
                                   std::int64_t except) {
  SqliteStatement select = database.prepare("SELECT name FROM players WHERE id <> ?1");
  bool taken = false;
  const int result = for_each_row(select.bind(1, except), [&](const SqliteStatement& row) {
    taken = taken || same_player_name(row.text(0), name);
  });
  return {taken, result};
}

// The change, its transaction committed when it was done; `unavailable` when that fails.
ChangeResult committed_when_done(WriteTransaction& transaction, ChangeResult change) {
  if (change.first != PlayerChange::done) return change;
  const int result = transaction.commit();
  if (result != SQLITE_OK) return {PlayerChange::unavailable, result};
  return change;
}

// Adds the player in one transaction with the look at the other players' names, so that another
// copy of the game cannot add the same name in between.
ChangeResult insert_player(SqliteConnection& database, std::string_view name) {
  WriteTransaction transaction(database);
  if (transaction.result() != SQLITE_OK) return {PlayerChange::unavailable, transaction.result()};
  const auto [taken, looked] = name_is_taken(database, name, -1);
  if (looked != SQLITE_DONE) return {PlayerChange::unavailable, looked};
  if (taken) return {PlayerChange::name_taken, SQLITE_OK};
  SqliteStatement insert = database.prepare("INSERT INTO players(name) VALUES (?1)");
  return committed_when_done(transaction, done_unless_taken(insert.bind(1, name).step()));
}

// Renames the player in one transaction with the look at the other players' names.
ChangeResult update_player(SqliteConnection& database, std::string_view player,
                           std::string_view name) {
  WriteTransaction transaction(database);
  if (transaction.result() != SQLITE_OK) return {PlayerChange::unavailable, transaction.result()};
  const std::optional<std::int64_t> id = player_id(database, player);
  if (!id) return {PlayerChange::no_such_player, SQLITE_OK};
  const auto [taken, looked] = name_is_taken(database, name, *id);
  if (looked != SQLITE_DONE) return {PlayerChange::unavailable, looked};
  if (taken) return {PlayerChange::name_taken, SQLITE_OK};
  SqliteStatement update = database.prepare("UPDATE players SET name = ?2 WHERE id = ?1");
  return committed_when_done(transaction,
                             done_unless_taken(update.bind(1, *id).bind(2, name).step()));
}

// Removes the player, and with them their rounds, in one transaction; never the last player.
ChangeResult delete_player(SqliteConnection& database, std::string_view player) {
  WriteTransaction transaction(database);
  if (transaction.result() != SQLITE_OK) return {PlayerChange::unavailable, transaction.result()};
  const std::optional<std::int64_t> id = player_id(database, player);
  if (!id) return {PlayerChange::no_such_player, SQLITE_OK};
  if (database.query_integer("SELECT COUNT(*) FROM players") == 1) {
    return {PlayerChange::last_player, SQLITE_OK};
  }
  // The rounds go with the player: their foreign key cascades.
  SqliteStatement remove = database.prepare("DELETE FROM players WHERE id = ?1");
  int result = remove.bind(1, *id).step();
  if (result == SQLITE_DONE) result = transaction.commit();
  if (result != SQLITE_OK) return {PlayerChange::unavailable, result};
  return {PlayerChange::done, SQLITE_OK};
}

}  // namespace

// Which rounds a query selects.
struct HistoryStore::Selection {
  std::optional<std::string_view> player;    // every player's when none
  std::optional<std::int64_t> since;         // the earliest time; every round's when none
  std::optional<std::string_view> exercise;  // every exercise's when none

  // The query's conditions, with the parameters ?1 to ?3 that bind() fills.
  std::string where() const {
    std::string conditions;
    const auto add = [&](std::string_view condition) {
      conditions += conditions.empty() ? " WHERE " : " AND ";
      conditions += condition;
    };
    if (player) add("p.name = ?1");
    if (since) add("r.played_at >= ?2");
    if (exercise) add("r.exercise = ?3");
    return conditions;
  }

  void bind(SqliteStatement& statement) const {
    if (player) statement.bind(1, *player);
    if (since) statement.bind(2, *since);
    if (exercise) statement.bind(3, *exercise);
  }
};

HistoryStore::HistoryStore(std::optional<std::filesystem::path> file, LocalTime now)
    : file_(std::move(file)), last_known_time_(now) {
  connection();
}

HistoryStore::~HistoryStore() {
  write_kept();
}

SqliteConnection* HistoryStore::connection() {
  if (!connection_) {
    connection_ = file_ ? open_history_file(*file_, last_known_time_, problems_)
                        : open_history_in_memory(problems_);
  }
  return connection_.get();
}

void HistoryStore::note_failure(int sqlite_result) {
  problems_.note(problem_of(sqlite_result));
  // A busy or full file may take the next round as it is. After anything else the file is
  // opened afresh, and checked, before its next use: it may have become writable again (SQLite
  // opens a read-only file read-only for good), or have been damaged. A record in memory would
  // be lost with its connection.
  const int basic = sqlite_result & 0xff;
  if (file_ && basic != SQLITE_BUSY && basic != SQLITE_LOCKED && basic != SQLITE_FULL) {
    connection_.reset();
  }
}

RecordOutcome HistoryStore::record(const RoundRecord& round) {
  if (!is_recordable(round)) return RecordOutcome::refused;
  RoundRecord& kept = kept_.emplace_back(round);
  kept.player = *player_name_from(round.player);
  last_known_time_ = round.played_at;
  return write_kept();
}

RecordOutcome HistoryStore::write_kept() {
  if (kept_.empty()) return RecordOutcome::written;
  SqliteConnection* database = connection();
  if (database == nullptr) return RecordOutcome::kept;
  const int result = insert_kept_rounds(*database);
  if (result != SQLITE_OK) {
    note_failure(result);
    return RecordOutcome::kept;
  }
  kept_.clear();
  return RecordOutcome::written;
}

int HistoryStore::insert_kept_rounds(SqliteConnection& database) {
  WriteTransaction transaction(database);
  if (transaction.result() != SQLITE_OK) return transaction.result();
  SqliteStatement add_player = database.prepare("INSERT OR IGNORE INTO players(name) VALUES (?1)");
  SqliteStatement insert = database.prepare(
      "INSERT INTO rounds(played_at, utc_offset, player_id, exercise, figure, wrong, shown, grade)"
      " SELECT ?1, ?2, id, ?4, ?5, ?6, ?7, ?8 FROM players WHERE name = ?3");
  if (add_player.result() != SQLITE_OK) return add_player.result();
  if (insert.result() != SQLITE_OK) return insert.result();
  for (const RoundRecord& round : kept_) {
    int result = add_player.bind(1, round.player).step();
    add_player.reset();
    if (result != SQLITE_DONE) return result;
    const auto words_figure = [&](int WordTally::*figure) {
      return round.words ? std::optional<int>((*round.words).*figure) : std::nullopt;
    };
    insert.bind(1, round.played_at.utc_seconds)
        .bind(2, std::int64_t{round.played_at.utc_offset_minutes})
        .bind(3, round.player)
        .bind(4, round.exercise)
        .bind(5, std::int64_t{round.figure})
        .bind_or_null(6, words_figure(&WordTally::wrong))
        .bind_or_null(7, words_figure(&WordTally::shown))
        .bind_or_null(8, round.grade);
    result = insert.step();
    insert.reset();
    if (result != SQLITE_DONE) return result;
  }
  return transaction.commit();
}

std::vector<std::string> HistoryStore::players() {
  if (SqliteConnection* database = connection()) {
    SqliteStatement select = database->prepare("SELECT name FROM players ORDER BY id");
    std::vector<std::string> names;
    const int result =
        for_each_row(select, [&](const SqliteStatement& row) { names.push_back(row.text(0)); });
    if (result != SQLITE_DONE) note_failure(result);
    if (result == SQLITE_DONE && !names.empty()) return names;
  }
  return {std::string(kDefaultPlayerName)};
}

PlayerChange HistoryStore::add_player(std::string_view name) {
  const TypedPlayerName typed = typed_player_name(name);
  if (const std::optional<PlayerChange> refusal = refusal_of(typed.fault)) return *refusal;
  SqliteConnection* database = connection();
  if (database == nullptr) return PlayerChange::unavailable;
  return noted(insert_player(*database, typed.name));
}

PlayerChange HistoryStore::rename_player(std::string_view player, std::string_view new_name) {
  const TypedPlayerName typed = typed_player_name(new_name);
  if (const std::optional<PlayerChange> refusal = refusal_of(typed.fault)) return *refusal;
  SqliteConnection* database = connection();
  if (database == nullptr) return PlayerChange::unavailable;
  const PlayerChange change = noted(update_player(*database, player, typed.name));
  if (change != PlayerChange::done) return change;
  for (RoundRecord& round : kept_) {
    if (round.player == player) round.player = typed.name;
  }
  return PlayerChange::done;
}

PlayerChange HistoryStore::remove_player(std::string_view player) {
  SqliteConnection* database = connection();
  if (database == nullptr) return PlayerChange::unavailable;
  const PlayerChange change = noted(delete_player(*database, player));
  if (change == PlayerChange::done) {
    std::erase_if(kept_, [&](const RoundRecord& round) { return round.player == player; });
  }
  return change;
}

PlayerChange HistoryStore::noted(std::pair<PlayerChange, int> result) {
  const auto [change, failure] = result;
  if (change == PlayerChange::unavailable) note_failure(failure);
  return change;
}

std::optional<std::vector<RoundRecord>> HistoryStore::select_rounds(const Selection& selection,
                                                                    std::string_view order,
                                                                    bool first_only) {
  SqliteConnection* database = connection();
  if (database == nullptr) return std::nullopt;
  std::string sql = std::string(kSelectRounds) + std::string(kFromRounds) + selection.where();
  sql += " ORDER BY ";
  sql += order;
  if (first_only) sql += " LIMIT 1";
  SqliteStatement select = database->prepare(sql);
  selection.bind(select);
  std::vector<RoundRecord> rounds;
  const int result =
      for_each_row(select, [&](const SqliteStatement& row) { rounds.push_back(round_from(row)); });
  if (result != SQLITE_DONE) {
    note_failure(result);
    return std::nullopt;
  }
  return rounds;
}

std::optional<RoundRecord> HistoryStore::first_round(const Selection& selection,
                                                     std::string_view order) {
  std::optional<std::vector<RoundRecord>> rounds = select_rounds(selection, order, true);
  if (!rounds || rounds->empty()) return std::nullopt;
  return std::move(rounds->front());
}

std::optional<int> HistoryStore::count_rounds(const Selection& selection) {
  SqliteConnection* database = connection();
  if (database == nullptr) return std::nullopt;
  SqliteStatement count =
      database->prepare("SELECT COUNT(*)" + std::string(kFromRounds) + selection.where());
  selection.bind(count);
  const int result = count.step();
  if (result != SQLITE_ROW) {
    note_failure(result);
    return std::nullopt;
  }
  return count.small_integer(0);
}

std::vector<RoundRecord> HistoryStore::rounds(std::string_view player, Period period,
                                              LocalTime now) {
  last_known_time_ = now;
  return select_rounds({player, period_start(period, now), std::nullopt}, kOrderPlayed, false)
      .value_or(std::vector<RoundRecord>{});
}

std::vector<RoundRecord> HistoryStore::rounds_of_exercise(std::string_view player,
                                                          std::string_view exercise, Period period,
                                                          LocalTime now) {
  last_known_time_ = now;
  return select_rounds({player, period_start(period, now), exercise}, kOrderPlayed, false)
      .value_or(std::vector<RoundRecord>{});
}

std::vector<RoundRecord> HistoryStore::all_rounds() {
  return select_rounds({}, kOrderPlayed, false).value_or(std::vector<RoundRecord>{});
}

std::vector<ExerciseSummary> HistoryStore::summaries(std::string_view player, Period period,
                                                     LocalTime now) {
  last_known_time_ = now;
  std::vector<ExerciseSummary> summaries;
  for (const ExerciseEntry& entry : ExerciseCatalogue::all_entries()) {
    const Selection of_exercise{player, period_start(period, now), entry.caption};
    const std::optional<int> count = count_rounds(of_exercise);
    if (!count) return {};
    if (*count == 0) continue;
    std::optional<RoundRecord> last = first_round(of_exercise, kLatestFirst);
    std::optional<RoundRecord> best =
        first_round(of_exercise, best_first(*family_figure_of(entry.caption)));
    if (!last || !best) return {};
    summaries.push_back({std::string(entry.caption), *count, std::move(*last), std::move(*best)});
  }
  return summaries;
}

ExportOutcome HistoryStore::export_csv(const std::filesystem::path& file,
                                       std::optional<std::string_view> player) {
  const std::optional<std::vector<RoundRecord>> rounds =
      select_rounds({player, std::nullopt, std::nullopt}, kOrderPlayed, false);
  if (!rounds) return ExportOutcome::unavailable;
  return write_file_atomically(file, rounds_csv(*rounds)) ? ExportOutcome::written
                                                          : ExportOutcome::cannot_write_file;
}

ExportOutcome export_recorded_rounds(const std::optional<std::filesystem::path>& file,
                                     const std::filesystem::path& target, LocalTime now) {
  // A file that cannot even be looked at is left to the store, which tells it as unavailable.
  std::error_code cannot_look;
  if (!file || (!std::filesystem::exists(*file, cannot_look) && !cannot_look)) {
    return write_file_atomically(target, rounds_csv({})) ? ExportOutcome::written
                                                         : ExportOutcome::cannot_write_file;
  }
  return HistoryStore(file, now).export_csv(target);
}
