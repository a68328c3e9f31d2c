// SPDX-License-Identifier: GPL-3.0-or-later
// The families' figure rules looked up by exercise name, and the check of a round to record.
#include "round_record.h"

#include "player_name.h"
#include "round_ranges.h"

std::optional<FamilyFigure> family_figure_of(std::string_view exercise) {
  for (const ExerciseEntry& entry : ExerciseCatalogue::all_entries()) {
    if (entry.caption != exercise) continue;
    for (const FamilyFigure& figure : kFamilyFigures) {
      if (figure.form == entry.form) return figure;
    }
  }
  return std::nullopt;
}

namespace {

bool is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// Whether the id is a UUID in its lower-case text form, "1b4e28ba-2fa1-41d2-883f-0016d3cca427".
bool is_round_id(std::string_view id) {
  if (id.size() != 36) return false;
  for (std::size_t i = 0; i < id.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? id[i] != '-' : !is_hex_digit(id[i])) return false;
  }
  return true;
}

bool is_within(int value, int least, int most) {
  return value >= least && value <= most;
}

// Whether the round's figures and grade are within what its family's windows show.
bool has_family_figures(const RoundRecord& round, ExerciseFamily family) {
  if (!is_within(round.figure, 0, most_figure_of(family))) return false;
  if (family != ExerciseFamily::words) {
    return !round.words && round.grade && is_grade_shown_by(family, *round.grade);
  }
  if (!round.words || round.grade) return false;
  const WordTally& words = *round.words;
  return is_within(words.shown, round.figure, most_figure_of(family)) &&
         is_within(words.wrong, 0, words.shown);
}

}  // namespace

bool is_recordable(const RoundRecord& round) {
  const std::optional<FamilyFigure> figure = family_figure_of(round.exercise);
  if (!figure || !is_valid(round.played_at) || !player_name_from(round.player)) return false;
  if (round.duration_seconds && !is_within(*round.duration_seconds, 0, kMostRoundSeconds)) {
    return false;
  }
  if (!round.round_id.empty() && !is_round_id(round.round_id)) return false;
  return has_family_figures(round, figure->family);
}
