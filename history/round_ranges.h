// SPDX-License-Identifier: GPL-3.0-or-later
// What the game records, taken from the exercises' own rules: the grades each family shows and
// the highest figure each can reach. A round outside these ranges is none the game played.
#pragma once

#include <string_view>

#include "round_record.h"

// Whether `grade` is a grade line the family's windows show, as they show it.
bool is_grade_shown_by(ExerciseFamily family, std::string_view grade);

// The highest figure a round of the family can have: the arithmetic's points of its tasks, the
// words of the longest list; a day's seconds for the path's time and the memory's failed
// attempts, which no round lasts longer than.
int most_figure_of(ExerciseFamily family);

// The most seconds a round can be played: a day.
inline constexpr int kMostRoundSeconds = 24 * 60 * 60;
