// SPDX-License-Identifier: GPL-3.0-or-later
// The tallies per player, local day and exercise that the progress window's summaries read: each
// kept by the transaction that adds a round, so that a summary reads a row a day and exercise
// instead of every round.
#pragma once

#include <cstdint>

#include "round_record.h"
#include "sqlite_connection.h"

// Counts rounds into their day's tally, on one connection inside the caller's write transaction.
class DayTallyWriter {
 public:
  explicit DayTallyWriter(SqliteConnection& database);

  // SQLITE_OK when the writer is ready, else SQLite's code of the failure.
  int result() const { return upsert_.result(); }

  // Counts `round`, just added as a round of the player numbered `player_id`, into the tally of
  // its local day: one more round, the day's best by its family's direction, and its playing
  // time where known. SQLITE_DONE when done, else SQLite's code of the failure.
  int add(std::int64_t player_id, const RoundRecord& round);

 private:
  SqliteStatement upsert_;
};
