// SPDX-License-Identifier: GPL-3.0-or-later
// Recording rounds, keeping those that cannot be written yet, the players and the progress
// window's queries.
#include "history_store.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <utility>

#include "held_rounds.h"
#include "history_file.h"
#include "history_schema.h"
#include "outbox.h"
#include "round_id.h"
#include "round_reading.h"
#include "round_writing.h"
#include "rounds_export.h"
#include "sqlite_connection.h"

namespace {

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

PeriodBounds bounds_of(Period period, LocalTime now) {
  // A clock a little ahead of another copy's, or set right a little back, is not the future.
  const std::int64_t until = now.utc_seconds + kSecondsPerDay;
  switch (period) {
    case Period::last_7_days:
      return {now.utc_seconds - 7 * kSecondsPerDay, until};
    case Period::last_30_days:
      return {now.utc_seconds - 30 * kSecondsPerDay, until};
    case Period::all:
      break;
  }
  return {std::nullopt, until};
}

HistoryStore::HistoryStore(std::optional<std::filesystem::path> file, LocalTime now)
    : file_(std::move(file)), last_known_time_(now) {
  // Takes in the rounds held beside the file, if any.
  write_kept();
  connection();
}

HistoryStore::~HistoryStore() {
  write_kept();
}

SqliteConnection* HistoryStore::connection() {
  if (!connection_) {
    if (file_) {
      OpenedHistory opened = open_history_file(*file_, last_known_time_, problems_);
      connection_ = std::move(opened.connection);
      opened_file_ = opened.identity;
    } else {
      connection_ = open_history_in_memory(problems_);
    }
  }
  return connection_.get();
}

bool HistoryStore::note_failure(int sqlite_result) {
  return note_failure(connection_ ? connection_->failure(sqlite_result)
                                  : SqliteFailure{sqlite_result, sqlite3_errstr(sqlite_result)});
}

bool HistoryStore::note_failure(const SqliteFailure& failure) {
  const int sqlite_result = failure.code;
  // Damage is met where it lies, whenever that is read: the file goes aside at once, and a
  // fresh one takes its place.
  if (file_ && is_damage(sqlite_result)) {
    return close_and_set_aside(connection_, *file_, opened_file_, last_known_time_, failure.message,
                               problems_);
  }
  problems_.note(problem_of(sqlite_result), failure.message);
  // A busy or full file may take the next round as it is. After anything else the file is
  // opened afresh before its next use: it may have become writable again (SQLite opens a
  // read-only file read-only for good). A record in memory would be lost with its connection.
  const int basic = sqlite_result & 0xff;
  if (file_ && basic != SQLITE_BUSY && basic != SQLITE_LOCKED && basic != SQLITE_FULL) {
    connection_.reset();
  }
  return false;
}

RecordOutcome HistoryStore::record(const RoundRecord& round) {
  if (!is_recordable(round)) return RecordOutcome::refused;
  RoundRecord& kept = kept_.emplace_back(round);
  kept.player = *player_name_from(round.player);
  // Made now, so that the round keeps it however often writing it is tried.
  if (kept.round_id.empty()) kept.round_id = new_round_id();
  last_known_time_ = round.played_at;
  return write_kept();
}

bool HistoryStore::rounds_held_beside() const {
  return file_ && ::access(held_rounds_file_of(*file_).c_str(), F_OK) == 0;
}

RecordOutcome HistoryStore::write_kept() {
  if (kept_.empty() && !rounds_held_beside()) return RecordOutcome::written;
  // Once more into a fresh file when the file was found damaged and set aside.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SqliteConnection* database = connection();
    if (database == nullptr) break;
    const SqliteFailure failure = insert_kept_rounds(*database);
    if (failure.code == SQLITE_OK) {
      kept_.clear();
      kept_beside_ = 0;
      return RecordOutcome::written;
    }
    if (!note_failure(failure)) break;
  }
  hold_beside();
  return RecordOutcome::kept;
}

void HistoryStore::hold_beside() {
  if (!file_ || kept_beside_ == kept_.size()) return;
  const std::span<const RoundRecord> at_risk = std::span(kept_).subspan(kept_beside_);
  if (append_held_rounds(held_rounds_file_of(*file_), at_risk)) kept_beside_ = kept_.size();
}

SqliteFailure HistoryStore::insert_kept_rounds(SqliteConnection& database) {
  // The rounds held beside the file, this copy's and any other's, come first: they were played
  // before those this copy still keeps. The file of them is locked until they are in.
  std::optional<HeldRounds> held;
  if (file_) held.emplace(held_rounds_file_of(*file_));
  WriteTransaction transaction(database);
  if (transaction.result() != SQLITE_OK) return database.failure(transaction.result());
  RoundWriter writer(database, queue_for_server_);
  if (writer.result() != SQLITE_OK) return database.failure(writer.result());
  const std::vector<RoundRecord> none;
  for (const std::vector<RoundRecord>* rounds :
       {held ? &held->rounds() : &none, &std::as_const(kept_)}) {
    for (const RoundRecord& round : *rounds) {
      // A line of the file that tells of no round the game records is left out.
      const int result = is_recordable(round) ? writer.add(round) : SQLITE_DONE;
      if (result != SQLITE_DONE) return database.failure(result);
    }
  }
  const int committed = transaction.commit();
  if (committed != SQLITE_OK) return database.failure(committed);
  // Should the file stay, its rounds are taken in again, each once by its id.
  if (held) held->remove();
  return {};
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
  // The rounds held go into the file first, so that none comes back under the old name.
  if (write_kept() != RecordOutcome::written) return PlayerChange::unavailable;
  SqliteConnection* database = connection();
  if (database == nullptr) return PlayerChange::unavailable;
  return noted(update_player(*database, player, typed.name));
}

PlayerChange HistoryStore::remove_player(std::string_view player) {
  // The rounds held go into the file first, so that the player's go with the player.
  if (write_kept() != RecordOutcome::written) return PlayerChange::unavailable;
  SqliteConnection* database = connection();
  if (database == nullptr) return PlayerChange::unavailable;
  return noted(delete_player(*database, player));
}

PlayerChange HistoryStore::noted(std::pair<PlayerChange, int> result) {
  const auto [change, failure] = result;
  if (change == PlayerChange::unavailable) note_failure(failure);
  return change;
}

bool HistoryStore::read_at_once(const std::function<void(RoundReading&)>& read) {
  // Once more from a fresh file when the file was found damaged and set aside.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SqliteConnection* database = connection();
    if (database == nullptr) return false;
    SqliteFailure failure;
    {
      const ReadTransaction transaction(*database);
      RoundReading reading(*database);
      if (transaction.result() == SQLITE_OK) read(reading);
      failure = transaction.result() != SQLITE_OK ? database->failure(transaction.result())
                                                  : reading.failure();
    }
    if (failure.code == SQLITE_OK) return true;
    // Only once the transaction has ended may a failure close the connection.
    if (!note_failure(failure)) return false;
  }
  return false;
}

FileCheck HistoryStore::check_whole_file() {
  SqliteConnection* database = connection();
  if (database == nullptr) return FileCheck::unavailable;
  std::string detail;
  const FileCheck found = check_every_page(*database, detail);
  if (found == FileCheck::damaged && file_) {
    close_and_set_aside(connection_, *file_, opened_file_, last_known_time_, detail, problems_);
  } else if (found == FileCheck::unavailable) {
    problems_.note(problem_of(database->last_error()), detail);
  }
  return found;
}

std::vector<RoundRecord> HistoryStore::read_rounds(const Selection& selection) {
  std::vector<RoundRecord> rounds;
  if (!read_at_once(
          [&](RoundReading& reading) { rounds = reading.rounds(selection, kOrderPlayed); })) {
    return {};
  }
  return rounds;
}

std::vector<RoundRecord> HistoryStore::rounds(std::string_view player, Period period,
                                              LocalTime now) {
  last_known_time_ = now;
  return read_rounds(Selection::of_period(player, bounds_of(period, now)));
}

std::vector<RoundRecord> HistoryStore::rounds_of_exercise(std::string_view player,
                                                          std::string_view exercise, Period period,
                                                          LocalTime now) {
  last_known_time_ = now;
  return read_rounds(Selection::of_period(player, bounds_of(period, now), exercise));
}

std::vector<RoundRecord> HistoryStore::future_rounds(std::string_view player, LocalTime now) {
  last_known_time_ = now;
  return read_rounds({player, bounds_of(Period::all, now).until + 1, std::nullopt, std::nullopt});
}

std::vector<RoundRecord> HistoryStore::all_rounds() {
  return read_rounds({});
}

std::vector<ExerciseSummary> HistoryStore::summaries(std::string_view player, Period period,
                                                     LocalTime now) {
  return period_view(player, period, now).summaries;
}

PeriodView HistoryStore::period_view(std::string_view player, Period period, LocalTime now) {
  last_known_time_ = now;
  const PeriodBounds bounds = bounds_of(period, now);
  PeriodView view;
  if (!read_at_once([&](RoundReading& reading) {
        view.rounds = reading.rounds(Selection::of_period(player, bounds), kOrderPlayed);
        view.future_rounds = static_cast<int>(
            reading.rounds({player, bounds.until + 1, std::nullopt, std::nullopt}, kOrderPlayed)
                .size());
        view.skipped_rows = reading.skipped_rows();
      })) {
    return {};
  }
  view.summaries = summaries_of(view.rounds);
  return view;
}

ExportOutcome HistoryStore::export_csv(const std::filesystem::path& file,
                                       std::optional<std::string_view> player) {
  ExportChoice choice;
  if (player) choice.player = std::string(*player);
  // Once more from a fresh file when the file was found damaged and set aside.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SqliteConnection* database = connection();
    if (database == nullptr) return ExportOutcome::unavailable;
    SqliteFailure read_failure;
    const ExportResult result =
        write_rounds_csv(*database, kSchemaVersion, file, choice, read_failure);
    if (read_failure.code == SQLITE_OK) return result.outcome;
    if (!note_failure(read_failure)) return ExportOutcome::unavailable;
  }
  return ExportOutcome::unavailable;
}

std::optional<std::vector<RoundRecord>> HistoryStore::unsent_rounds(std::size_t limit) {
  // Once more from a fresh file when the file was found damaged and set aside.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SqliteConnection* database = connection();
    if (database == nullptr) return std::nullopt;
    std::vector<RoundRecord> rounds;
    SqliteFailure failure;
    {
      const ReadTransaction transaction(*database);
      int result = transaction.result();
      if (result == SQLITE_OK) result = read_outbox(*database, limit, rounds);
      if (result != SQLITE_OK) failure = database->failure(result);
    }
    if (failure.code == SQLITE_OK) return rounds;
    if (!note_failure(failure)) return std::nullopt;
  }
  return std::nullopt;
}

bool HistoryStore::mark_sent(std::span<const std::string> round_ids) {
  SqliteConnection* database = connection();
  if (database == nullptr) return false;
  SqliteFailure failure;
  {
    WriteTransaction transaction(*database);
    int result = transaction.result();
    if (result == SQLITE_OK) result = take_out_of_outbox(*database, round_ids);
    if (result == SQLITE_OK) result = transaction.commit();
    if (result != SQLITE_OK) failure = database->failure(result);
  }
  if (failure.code == SQLITE_OK) return true;
  note_failure(failure);
  return false;
}
