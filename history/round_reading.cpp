// SPDX-License-Identifier: GPL-3.0-or-later
// The queries of the progress record's rounds.
#include "round_reading.h"

#include <utility>

namespace {

constexpr std::string_view kFromRounds = " FROM rounds r JOIN players p ON p.id = r.player_id";

RoundRecord round_from(const SqliteStatement& row) {
  return round_row_from(row).round;
}

// The order in which a family's best round comes first.
std::string_view best_first(const FamilyFigure& figure) {
  return figure.better == Better::lower ? "r.figure ASC, r.played_at ASC, r.id ASC"
                                        : "r.figure DESC, r.played_at ASC, r.id ASC";
}

}  // namespace

RoundRow round_row_from(const SqliteStatement& row) {
  RoundRow read;
  RoundRecord& round = read.round;
  round.played_at = {row.integer(0), row.small_integer(1)};
  round.player = row.text(2);
  round.exercise = row.text(3);
  round.figure = row.small_integer(4);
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
  if (since) add("r.played_at >= ?2");
  if (exercise) add("r.exercise = ?3");
  return conditions;
}

void Selection::bind(SqliteStatement& statement) const {
  if (player) statement.bind(1, *player);
  if (since) statement.bind(2, *since);
  if (exercise) statement.bind(3, *exercise);
}

std::vector<RoundRecord> RoundReading::rounds(const Selection& selection, std::string_view order) {
  return select(selection, order, "");
}

std::optional<RoundRecord> RoundReading::first_round(const Selection& selection,
                                                     std::string_view order) {
  std::vector<RoundRecord> first = select(selection, order, " LIMIT 1");
  if (first.empty()) return std::nullopt;
  return std::move(first.front());
}

std::vector<RoundRecord> RoundReading::select(const Selection& selection, std::string_view order,
                                              std::string_view limit) {
  std::vector<RoundRecord> rounds;
  if (failure_.code != SQLITE_OK) return rounds;
  std::string sql = std::string(kSelectRounds) + std::string(kFromRounds) + selection.where();
  sql += " ORDER BY ";
  sql += order;
  sql += limit;
  SqliteStatement select = database_.prepare(sql);
  selection.bind(select);
  take(for_each_row(select, [&](const SqliteStatement& row) { rounds.push_back(round_from(row)); }),
       SQLITE_DONE);
  return rounds;
}

int RoundReading::count(const Selection& selection) {
  if (failure_.code != SQLITE_OK) return 0;
  SqliteStatement count =
      database_.prepare("SELECT COUNT(*)" + std::string(kFromRounds) + selection.where());
  selection.bind(count);
  if (!take(count.step(), SQLITE_ROW)) return 0;
  return count.small_integer(0);
}

std::vector<ExerciseSummary> RoundReading::summaries(std::string_view player,
                                                     std::optional<std::int64_t> since) {
  std::vector<ExerciseSummary> summaries;
  for (const ExerciseEntry& entry : ExerciseCatalogue::all_entries()) {
    const Selection of_exercise{player, since, entry.caption};
    const int count = this->count(of_exercise);
    if (count == 0) continue;
    std::optional<RoundRecord> last = first_round(of_exercise, kLatestFirst);
    std::optional<RoundRecord> best =
        first_round(of_exercise, best_first(*family_figure_of(entry.caption)));
    if (!last || !best) continue;
    summaries.push_back({std::string(entry.caption), count, std::move(*last), std::move(*best)});
  }
  return summaries;
}

bool RoundReading::take(int result, int expected) {
  if (result == expected) return true;
  // A prepared statement that failed steps to its own failure; a row where none was expected,
  // or none where one was, is no state of a sound file.
  failure_ = database_.failure(failed(result) ? result : SQLITE_ERROR);
  return false;
}
