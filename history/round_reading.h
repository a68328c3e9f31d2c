// SPDX-License-Identifier: GPL-3.0-or-later
// RoundReading: the queries of the progress record's rounds, on a connection the caller owns and
// inside the transaction the caller holds, so that a read of several parts sees one state of
// the file. For the record's own classes; the windows ask HistoryStore.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "history_store.h"
#include "sqlite_connection.h"

// The columns every query of rounds reads (of `rounds r` joined with `players p`), in the order
// round_row_from takes them.
inline constexpr std::string_view kSelectRounds =
    "SELECT r.played_at, r.utc_offset, p.name, r.exercise, r.figure, r.wrong, r.shown, r.grade,"
    " r.duration_seconds, r.round_uuid, r.id, r.player_id";
// The rounds with their players' names, as the queries of rounds read them.
inline constexpr std::string_view kFromRounds =
    " FROM rounds r JOIN players p ON p.id = r.player_id";

// A round as a row of the file: the round, its row's number and its player's.
struct RoundRow {
  RoundRecord round;
  std::int64_t row = 0;
  std::int64_t player_id = 0;
};

// The round of the current row of a statement that selects kSelectRounds.
RoundRow round_row_from(const SqliteStatement& row);

// Which rounds a query selects.
struct Selection {
  std::optional<std::string_view> player;    // every player's when none
  std::optional<std::int64_t> from;          // the earliest time; none for no bound
  std::optional<std::int64_t> until;         // the latest time; none for no bound
  std::optional<std::string_view> exercise;  // every exercise's when none

  // The rounds of the player (of all when none) of the period, of the exercise (of every one
  // when none).
  static Selection of_period(std::optional<std::string_view> player, const PeriodBounds& bounds,
                             std::optional<std::string_view> exercise = std::nullopt) {
    return {player, bounds.from, bounds.until, exercise};
  }

  // The query's conditions, with the parameters ?1 to ?4 that bind() fills.
  std::string where() const;
  void bind(SqliteStatement& statement) const;
};

// The orders a query can list rounds in.
inline constexpr std::string_view kOrderPlayed = "r.played_at ASC, r.id ASC";
inline constexpr std::string_view kLatestFirst = "r.played_at DESC, r.id DESC";

// The queries of one read on one connection. The first failure is kept, and every query after
// it reads nothing, so that a read of several parts either has them all or fails whole.
class RoundReading {
 public:
  explicit RoundReading(SqliteConnection& database) : database_(database) {}

  // The first failure; its code is SQLITE_OK while every query has worked.
  const SqliteFailure& failure() const { return failure_; }

  // The selected rounds in the order given; a row whose values are out of what the game
  // records (see is_recordable) is left out, and counted.
  std::vector<RoundRecord> rounds(const Selection& selection, std::string_view order);

  // How many rows the reads so far have left out for values out of range.
  int skipped_rows() const { return skipped_rows_; }

 private:
  // Whether the step came to `expected`; if not, its failure is kept.
  bool take(int result, int expected);

  SqliteConnection& database_;
  SqliteFailure failure_;
  int skipped_rows_ = 0;
};

// Per exercise, in the menu's order, the rounds given in the order played: how many, the last and
// the best. Exercises without rounds are left out.
std::vector<ExerciseSummary> summaries_of(std::span<const RoundRecord> rounds);
