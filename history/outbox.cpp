// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and emptying the outbox.
#include "outbox.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "round_reading.h"

// for_each_row's result becomes this function's result, and rows that fail is_recordable are
// dropped without being counted, so fewer than `limit` rounds can be added even when the outbox
// holds more.
int read_outbox(SqliteConnection& database, std::size_t limit, std::vector<RoundRecord>& rounds) {
  SqliteStatement select = database.prepare(
      std::string(kSelectRounds) +
      " FROM outbox o JOIN rounds r ON r.id = o.round_id JOIN players p ON p.id = r.player_id"
      " ORDER BY r.played_at, r.id LIMIT ?1");
  // A size_t limit above the largest int64 would turn negative in the cast below; it is held at
  // that largest value first, so any huge limit still binds as a positive count.
  const std::size_t most = std::min<std::size_t>(limit, std::numeric_limits<std::int64_t>::max());
  select.bind(1, static_cast<std::int64_t>(most));
  const int result = for_each_row(select, [&](const SqliteStatement& row) {
    RoundRecord round = round_row_from(row).round;
    if (is_recordable(round)) rounds.push_back(std::move(round));
  });
  // Stepping past the last row ends in SQLITE_DONE, which callers receive as SQLITE_OK; any other
  // final step is handed back as SQLite's failure.
  return result == SQLITE_DONE ? SQLITE_OK : result;
}

int take_out_of_outbox(SqliteConnection& database, std::span<const std::string> round_ids) {
  SqliteStatement remove = database.prepare(
      "DELETE FROM outbox WHERE round_id = (SELECT id FROM rounds WHERE round_uuid = ?1)");
  for (const std::string& id : round_ids) {
    const int result = remove.bind(1, id).step();
    // The one prepared statement is reset after each step so the next id can be bound and stepped
    // again. An id with no round makes the subquery NULL, so the DELETE removes nothing and still
    // ends in SQLITE_DONE.
    remove.reset();
    if (result != SQLITE_DONE) return result;
  }
  return SQLITE_OK;
}
