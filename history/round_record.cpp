// SPDX-License-Identifier: GPL-3.0-or-later
// The families' figure rules looked up by exercise name, and the check of a round to record.
#include "round_record.h"

#include "player_name.h"

std::optional<FamilyFigure> family_figure_of(std::string_view exercise) {
  for (const ExerciseEntry& entry : ExerciseCatalogue::all_entries()) {
    if (entry.caption != exercise) continue;
    for (const FamilyFigure& figure : kFamilyFigures) {
      if (figure.form == entry.form) return figure;
    }
  }
  return std::nullopt;
}

bool is_recordable(const RoundRecord& round) {
  const std::optional<FamilyFigure> figure = family_figure_of(round.exercise);
  if (!figure || !is_valid(round.played_at) || !player_name_from(round.player)) return false;
  if (round.figure < 0) return false;
  if (figure->family != ExerciseFamily::words) return !round.words && round.grade.has_value();
  return round.words && !round.grade && round.words->wrong >= 0 &&
         round.words->shown >= round.figure;
}
