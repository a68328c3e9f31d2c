// SPDX-License-Identifier: GPL-3.0-or-later
// RoundRecord: one finished round as the progress record keeps it, and what each exercise
// family's figure means.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "exercise_catalogue.h"
#include "local_time.h"

enum class ExerciseFamily { path, arithmetic, memory, words };

// Which way a family's figure gets better.
enum class Better { lower, higher };

struct FamilyFigure {
  ExerciseForm form;      // the family's window in the exercise catalogue
  ExerciseFamily family;  // the family that window plays
  Better better;          // which round is a family's best
  std::string_view unit;  // what the figure counts, as the export names it
};

// clang-format off
inline constexpr std::array<FamilyFigure, 4> kFamilyFigures{{
    // form               family                      better          unit
    {ExerciseForm::Form2, ExerciseFamily::path,       Better::lower,  "Sekunden"},
    {ExerciseForm::Form3, ExerciseFamily::arithmetic, Better::higher, "Punkte von 15"},
    {ExerciseForm::Form4, ExerciseFamily::memory,     Better::lower,  "Fehlversuche"},
    {ExerciseForm::Form5, ExerciseFamily::words,      Better::higher, "richtig"},
}};
// clang-format on

// The word exercise's figures beside the right entries.
struct WordTally {
  int wrong = 0;  // wrong entries
  int shown = 0;  // words shown

  friend bool operator==(const WordTally&, const WordTally&) = default;
};

struct RoundRecord {
  LocalTime played_at;   // when the result was shown
  std::string player;    // the player's name
  std::string exercise;  // as the menu names it, "Zahlenstraße 1" .. "Merkfähigkeitsübung 3"
  int figure = 0;        // path: seconds; arithmetic: points of 15;
                         // memory: failed attempts; words: right entries
  std::optional<WordTally> words;    // the word exercise's other figures; none for the others
  std::optional<std::string> grade;  // the grade text as shown; none for words, which have none
  // How long the round was played, in seconds, from its start to its result; none for rounds
  // recorded before that was kept.
  std::optional<int> duration_seconds = std::nullopt;
  // Made where the round was played (a random UUID, 36 characters, lower case), so that a round
  // stored or sent twice is kept once; empty until the record gives it one.
  std::string round_id = {};

  friend bool operator==(const RoundRecord&, const RoundRecord&) = default;
};

// The figure rules of the family that the exercise named as in the menu belongs to; none for a
// name the menu does not show.
std::optional<FamilyFigure> family_figure_of(std::string_view exercise);

// Whether a round can be recorded: a valid time, a player, an exercise of the menu, no negative
// figure, the word figures exactly for the word exercise (right entries no more than words
// shown) and a grade exactly for the others.
bool is_recordable(const RoundRecord& round);
