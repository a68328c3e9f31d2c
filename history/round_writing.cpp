// SPDX-License-Identifier: GPL-3.0-or-later
// Adding a round to the progress record.
#include "round_writing.h"

#include <array>

namespace {

// Runs a statement that returns no rows and makes it ready to run again.
int run(SqliteStatement& statement) {
  const int result = statement.step();
  statement.reset();
  return result;
}

}  // namespace

RoundWriter::RoundWriter(SqliteConnection& database, bool queue_for_server)
    : database_(database),
      queue_for_server_(queue_for_server),
      add_player_(database.prepare("INSERT OR IGNORE INTO players(name) VALUES (?1)")),
      find_player_(database.prepare("SELECT id FROM players WHERE name = ?1")),
      insert_(database.prepare(
          "INSERT INTO rounds(round_uuid, played_at, utc_offset, player_id, exercise, figure,"
          "  wrong, shown, grade, duration_seconds)"
          " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"
          " ON CONFLICT(round_uuid) DO NOTHING")),
      queue_(database.prepare("INSERT INTO outbox(round_id) VALUES (?1)")),
      tallies_(database) {}

int RoundWriter::result() const {
  for (const int result : {add_player_.result(), find_player_.result(), insert_.result(),
                           queue_.result(), tallies_.result()}) {
    if (result != SQLITE_OK) return result;
  }
  return SQLITE_OK;
}

std::optional<std::int64_t> RoundWriter::player_id(std::string_view player, int& failure) {
  failure = run(add_player_.bind(1, player));
  if (failure != SQLITE_DONE) return std::nullopt;
  failure = find_player_.bind(1, player).step();
  const std::optional<std::int64_t> id =
      failure == SQLITE_ROW ? std::optional(find_player_.integer(0)) : std::nullopt;
  find_player_.reset();
  if (id) failure = SQLITE_DONE;
  return id;
}

int RoundWriter::add(const RoundRecord& round) {
  int result = SQLITE_DONE;
  const std::optional<std::int64_t> player = player_id(round.player, result);
  if (!player) return failed(result) ? result : SQLITE_ERROR;
  const auto words_figure = [&](int WordTally::*figure) {
    return round.words ? std::optional<int>((*round.words).*figure) : std::nullopt;
  };
  insert_.bind(1, round.round_id)
      .bind(2, round.played_at.utc_seconds)
      .bind(3, std::int64_t{round.played_at.utc_offset_minutes})
      .bind(4, *player)
      .bind(5, round.exercise)
      .bind(6, std::int64_t{round.figure})
      .bind_or_null(7, words_figure(&WordTally::wrong))
      .bind_or_null(8, words_figure(&WordTally::shown))
      .bind_or_null(9, round.grade)
      .bind_or_null(10, round.duration_seconds);
  result = run(insert_);
  // A round the file holds already has its tally and its place in the outbox.
  if (result != SQLITE_DONE || database_.changes() == 0) return result;
  const std::int64_t row = sqlite3_last_insert_rowid(database_.handle());
  result = tallies_.add(*player, round);
  if (result != SQLITE_DONE || !queue_for_server_) return result;
  return run(queue_.bind(1, row));
}
