// SPDX-License-Identifier: GPL-3.0-or-later
// RoundWriter: adds rounds to the progress record, each with what is kept beside it, on a
// connection and inside a write transaction that the caller holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "day_tallies.h"
#include "round_record.h"
#include "sqlite_connection.h"

class RoundWriter {
 public:
  // `queue_for_server`: each round added also waits in the outbox for a school server.
  RoundWriter(SqliteConnection& database, bool queue_for_server);

  // SQLITE_OK when the writer is ready, else SQLite's code of the failure.
  int result() const;

  // Adds the round, whose id must be set, with its player when the file does not know them yet,
  // its day's tally and its place in the outbox; a round whose id the file holds already is left
  // as it is, so that a round written twice is kept once. SQLITE_DONE when done, else SQLite's
  // code of the failure.
  int add(const RoundRecord& round);

 private:
  // The number of the player, added when new; none after a failure, kept in `failure`.
  std::optional<std::int64_t> player_id(std::string_view player, int& failure);

  SqliteConnection& database_;
  bool queue_for_server_;
  SqliteStatement add_player_;
  SqliteStatement find_player_;
  SqliteStatement insert_;
  SqliteStatement queue_;
  DayTallyWriter tallies_;
};
