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

// A short text made when compiling, for the table below, which keeps string_views.
struct ConstantText {
  std::array<char, 32> characters{};
  std::size_t size = 0;
  constexpr std::string_view view() const { return {characters.data(), size}; }
};

// `words` followed by the decimal digits of `number`, which is not negative.
constexpr ConstantText text_with_number(std::string_view words, int number) {
  ConstantText text;
  for (const char c : words) text.characters[text.size++] = c;
  std::array<char, 10> digits{};
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0);
  while (count > 0) text.characters[text.size++] = digits[--count];
  return text;
}

// What the arithmetic's figure counts: "Punkte von 15".
inline constexpr ConstantText kArithmeticUnit =
    text_with_number("Punkte von ", kArithmeticTaskCount);

// clang-format off
inline constexpr std::array<FamilyFigure, 4> kFamilyFigures{{
    // form               family                      better          unit
    {ExerciseForm::Form2, ExerciseFamily::path,       Better::lower,  "Sekunden"},
    {ExerciseForm::Form3, ExerciseFamily::arithmetic, Better::higher, kArithmeticUnit.view()},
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
  int figure = 0;        // path: seconds; arithmetic: points of kArithmeticTaskCount;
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

// Whether a round is one the game plays, and so can be recorded, or be shown once read back: a
// valid time (see is_valid), a player, an exercise of the menu, a figure within its family's
// range (see round_ranges.h), the word figures exactly for the word exercise (right and wrong
// entries no more than the words shown, and those no more than a list holds), a grade exactly
// for the others, one their windows show, a playing time of a day at most, and an id, if it has
// one, in the form new_round_id() makes.
bool is_recordable(const RoundRecord& round);
