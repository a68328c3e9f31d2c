// SPDX-License-Identifier: GPL-3.0-or-later
// The queries of the progress record's rounds.
#include "round_reading.h"

#include <utility>

namespace {

// Only the round is wanted here, so the row number and the player id that round_row_from also
// reads are dropped.
RoundRecord round_from(const SqliteStatement& row) {
  return round_row_from(row).round;
}

}  // namespace

RoundRow round_row_from(const SqliteStatement& row) {
  RoundRow read;
  RoundRecord& round = read.round;
  // Columns 0 to 11 follow kSelectRounds' order, so a change to that text needs the same change to
  // these indexes.
  round.played_at = {row.integer(0), row.small_integer(1)};
  round.player = row.text(2);
  round.exercise = row.text(3);
  round.figure = row.small_integer(4);
  // A word tally exists when either the wrong or the shown column is set. Rounds with neither come
  // from families without words, which has_family_figures requires.
  if (!row.is_null(5) || !row.is_null(6))
    round.words = WordTally{row.small_integer(5), row.small_integer(6)};
  if (!row.is_null(7)) round.grade = row.text(7);
  if (!row.is_null(8)) round.duration_seconds = row.small_integer(8);
  round.round_id = row.text(9);
  read.row = row.integer(10);
  read.player_id = row.integer(11);
  return read;
}

std::string Selection::where() const {
  std::string conditions;
  const auto add = [&](std::string_view condition) {
    conditions += conditions.empty() ? " WHERE " : " AND ";
    conditions += condition;
  };
  if (player) add("p.name = ?1");
  if (from) add("r.played_at >= ?2");
  if (until) add("r.played_at <= ?3");
  if (exercise) add("r.exercise = ?4");
  return conditions;
}

void Selection::bind(SqliteStatement& statement) const {
  if (player) statement.bind(1, *player);
  if (from) statement.bind(2, *from);
  if (until) statement.bind(3, *until);
  if (exercise) statement.bind(4, *exercise);
}

std::vector<RoundRecord> RoundReading::rounds(const Selection& selection, std::string_view order) {
  std::vector<RoundRecord> rounds;
  if (failure_.code != SQLITE_OK) return rounds;
  std::string sql = std::string(kSelectRounds) + std::string(kFromRounds) + selection.where();
  sql += " ORDER BY ";
  // The order is pasted into the SQL text rather than bound, so it must be an ORDER BY list such
  // as kOrderPlayed or kLatestFirst.
  sql += order;
  SqliteStatement select = database_.prepare(sql);
  selection.bind(select);
  // Rows read before a failing step stay in the returned vector, so callers must check failure()
  // before trusting it.
  take(for_each_row(select,
                    [&](const SqliteStatement& row) {
                      RoundRecord round = round_from(row);
                      if (is_recordable(round)) {
                        rounds.push_back(std::move(round));
                      } else {
                        ++skipped_rows_;
                      }
                    }),
       SQLITE_DONE);
  return rounds;
}

// Each catalogue entry scans all rounds. A summary starts with its first round as both last and
// best at a count of 0, then the count is raised for that round too. Given rounds in the order
// played, `last` ends as the latest. With lower better and figures 30, 25, 25, the best is the
// first 25.
std::vector<ExerciseSummary> summaries_of(std::span<const RoundRecord> rounds) {
  std::vector<ExerciseSummary> summaries;
  for (const ExerciseEntry& entry : ExerciseCatalogue::all_entries()) {
    const Better better = family_figure_of(entry.caption)->better;
    std::optional<ExerciseSummary> summary;
    for (const RoundRecord& round : rounds) {
      if (round.exercise != entry.caption) continue;
      if (!summary) summary = ExerciseSummary{std::string(entry.caption), 0, round, round};
      ++summary->rounds;
      summary->last = round;
      // The earliest among equals stays the best.
      const int best = summary->best.figure;
      if (better == Better::lower ? round.figure < best : round.figure > best) {
        summary->best = round;
      }
    }
    if (summary) summaries.push_back(std::move(*summary));
  }
  return summaries;
}

// rounds() returns early once failure_ is set, so this only ever stores the first failure.
bool RoundReading::take(int result, int expected) {
  if (result == expected) return true;
  // A prepared statement that failed steps to its own failure; a row where none was expected,
  // or none where one was, is no state of a sound file.
  failure_ = database_.failure(failed(result) ? result : SQLITE_ERROR);
  return false;
}
