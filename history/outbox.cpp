// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and emptying the outbox.
#include "outbox.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "round_reading.h"

int read_outbox(SqliteConnection& database, std::size_t limit, const OutboxPlayers& wanted,
                std::vector<RoundRecord>& rounds) {
  // Read row by row until enough are taken: the rounds of players passed over may lie before.
  SqliteStatement select = database.prepare(
      std::string(kSelectRounds) +
      " FROM outbox o JOIN rounds r ON r.id = o.round_id JOIN players p ON p.id = r.player_id"
      " ORDER BY r.played_at, r.id");
  const std::size_t wanted_at_start = rounds.size();
  int result = select.step();
  for (; result == SQLITE_ROW && rounds.size() - wanted_at_start < limit; result = select.step()) {
    RoundRecord round = round_row_from(select).round;
    if (!is_recordable(round) || (wanted && !wanted(round.player))) continue;
    rounds.push_back(std::move(round));
  }
  return result == SQLITE_DONE || result == SQLITE_ROW ? SQLITE_OK : result;
}

int take_out_of_outbox(SqliteConnection& database, std::span<const std::string> round_ids) {
  SqliteStatement remove = database.prepare(
      "DELETE FROM outbox WHERE round_id = (SELECT id FROM rounds WHERE round_uuid = ?1)");
  for (const std::string& id : round_ids) {
    const int result = remove.bind(1, id).step();
    remove.reset();
    if (result != SQLITE_DONE) return result;
  }
  return SQLITE_OK;
}
