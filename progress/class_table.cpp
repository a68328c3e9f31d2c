// SPDX-License-Identifier: GPL-3.0-or-later
// The class table, cell by cell.
#include "class_table.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <unordered_map>

#include "exercise_catalogue.h"
#include "progress_overview.h"
#include "server_rounds.h"

namespace {

// What a cell says of a child's last round: the grade's figure alone ("Note 1,3" and
// "Note 2  gut" as "1,3" and "2"), any other grade text as it is, and for the word exercises,
// which have no grade, the right entries.
ClassCell cell_of(const LastRound& round) {
  if (!round.grade) return {std::to_string(round.figure) + " richtig", std::nullopt};
  constexpr std::string_view kGradeWord = "Note ";
  std::string_view text = *round.grade;
  if (text.starts_with(kGradeWord)) {
    text.remove_prefix(kGradeWord.size());
    text = text.substr(0, text.find(' '));
  }
  return {std::string(text), round.grade};
}

// The column of the exercise named as in the menu; none for another name.
std::optional<std::size_t> column_of(std::string_view exercise) {
  const auto entry = std::ranges::find(kExerciseEntries, exercise, &ExerciseEntry::caption);
  if (entry == kExerciseEntries.end()) return std::nullopt;
  return static_cast<std::size_t>(std::distance(kExerciseEntries.begin(), entry));
}

// The first parts of the menu's compound words, after which a heading breaks.
constexpr std::string_view kFirstParts[] = {"Zahlen", "Buchstaben", "Rechen", "Merkfähigkeits"};

}  // namespace

ClassTable class_table_of(const ClassOverview& overview) {
  ClassTable table;
  table.children = overview.players;
  table.cells.assign(table.children.size(),
                     std::vector<std::optional<ClassCell>>(kExerciseEntries.size()));
  std::unordered_map<std::int64_t, std::size_t> row_of;
  for (std::size_t row = 0; row < table.children.size(); ++row) {
    row_of.emplace(table.children[row].id, row);
  }
  for (const LastRound& round : overview.last_rounds) {
    const auto row = row_of.find(round.player_id);
    const std::optional<std::size_t> column = column_of(round.exercise);
    if (row == row_of.end() || !column) continue;
    table.cells[row->second][*column] = cell_of(round);
  }
  for (const StoredRound& stored : overview.week_rounds) {
    const auto row = row_of.find(stored.player_id);
    if (row == row_of.end() || !column_of(stored.round.exercise)) continue;
    table.week_rounds.push_back(round_record_of(stored, table.children[row->second].name));
  }
  // The server gives them in the order played.
  std::ranges::reverse(table.week_rounds);
  return table;
}

std::string exercise_heading(std::string_view caption) {
  for (const std::string_view first : kFirstParts) {
    if (caption.starts_with(first) && caption.size() > first.size() &&
        caption[first.size()] != ' ') {
      return std::string(first) + "-\n" + std::string(caption.substr(first.size()));
    }
  }
  return std::string(caption);
}

std::int64_t week_start_utc_seconds(LocalTime now) {
  const LocalDay monday = monday_of(local_day(now));
  return monday * kSecondsPerDay - std::int64_t{now.utc_offset_minutes} * 60;
}
