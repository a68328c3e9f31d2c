// SPDX-License-Identifier: GPL-3.0-or-later
// Counting rounds into the tallies per day.
#include "day_tallies.h"

// The upsert starts a day's row at one round, or on the same player, day and exercise adds one
// round, keeps the better figure by ?7's direction and sums timed rounds and seconds.
DayTallyWriter::DayTallyWriter(SqliteConnection& database)
    : upsert_(database.prepare(
          "INSERT INTO day_tallies(player_id, day, exercise, rounds, best_figure, timed_rounds,"
          "  seconds_played)"
          " VALUES (?1, ?2, ?3, 1, ?4, ?5, ?6)"
          " ON CONFLICT(player_id, day, exercise) DO UPDATE SET"
          "  rounds = rounds + 1,"
          "  best_figure = CASE WHEN ?7 THEN min(best_figure, excluded.best_figure)"
          "                ELSE max(best_figure, excluded.best_figure) END,"
          "  timed_rounds = timed_rounds + excluded.timed_rounds,"
          "  seconds_played = seconds_played + excluded.seconds_played")) {}

int DayTallyWriter::add(std::int64_t player_id, const RoundRecord& round) {
  const std::optional<FamilyFigure> figure = family_figure_of(round.exercise);
  // An exercise without a family figure keeps the day's highest figure.
  const bool lower_is_better = figure && figure->better == Better::lower;
  // A round of 90 seconds binds 1 and 90; one without a time binds 0 and 0, adding nothing to
  // either sum.
  upsert_.bind(1, player_id)
      .bind(2, local_day(round.played_at))
      .bind(3, round.exercise)
      .bind(4, std::int64_t{round.figure})
      .bind(5, std::int64_t{round.duration_seconds ? 1 : 0})
      .bind(6, std::int64_t{round.duration_seconds.value_or(0)})
      .bind(7, std::int64_t{lower_is_better ? 1 : 0});
  const int result = upsert_.step();
  // Resetting lets the next add run the same prepared statement again.
  upsert_.reset();
  return result;
}
