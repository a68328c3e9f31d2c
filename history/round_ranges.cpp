// SPDX-License-Identifier: GPL-3.0-or-later
// The ranges of a recorded round, read from the grade tables and word lists of the exercises.
#include "round_ranges.h"

#include <algorithm>

#include "arithmetic_exercise.h"
#include "memory_card_set.h"
#include "path_grade_table.h"
#include "word_lists.h"

// A grade counts if any band of any table of the family holds it: any path grade table, any memory
// card set's table. Words rounds carry no grade, so that family and any other value answer false.
bool is_grade_shown_by(ExerciseFamily family, std::string_view grade) {
  switch (family) {
    case ExerciseFamily::path:
      return std::ranges::any_of(kPathGradeTables, [&](const PathGradeTable& table) {
        return std::ranges::find(table.bands, grade, &PathGradeBand::grade) != table.bands.end();
      });
    case ExerciseFamily::arithmetic:
      return std::ranges::find(kArithmeticGradeBands, grade, &ArithmeticGradeBand::grade) !=
             kArithmeticGradeBands.end();
    case ExerciseFamily::memory:
      return std::ranges::any_of(kMemoryCardSets, [&](const MemoryCardSet& set) {
        return std::ranges::any_of(set.grade_table->bands, [&](const MemoryGradeBand& band) {
          return band.message.grade == grade;
        });
      });
    case ExerciseFamily::words:
      break;
  }
  return false;
}

int most_figure_of(ExerciseFamily family) {
  switch (family) {
    case ExerciseFamily::arithmetic:
      return kArithmeticTaskCount;
    case ExerciseFamily::words:
      // The projection picks the list with the most words. With lists of 20 and 35 words, a words
      // round may reach 35.
      return std::ranges::max(WordLists, {}, &WordList::word_count).word_count;
    case ExerciseFamily::path:
    case ExerciseFamily::memory:
      break;
  }
  // Path and memory rounds fall through to here, so their figure may go up to 86400.
  return kMostRoundSeconds;
}
