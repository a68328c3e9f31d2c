// SPDX-License-Identifier: GPL-3.0-or-later
// The grade bands of each family, read from its grade table.
#include "grade_bands.h"

#include <algorithm>

#include "arithmetic_exercise.h"
#include "exercise_catalogue.h"
#include "memory_card_set.h"
#include "path_grade_table.h"
#include "path_variant.h"

namespace {

// A band that reaches up to `highest` (inclusive), cut at `top`.
GradeBandRange up_to(int from, int highest, std::string_view grade, int top) {
  const int to = highest < top ? highest + 1 : top;
  return {from, to, std::string(grade)};
}

std::vector<GradeBandRange> path_bands(std::string_view variant, int top) {
  const auto path_variant = find_path_variant(variant);
  if (!path_variant) return {};
  std::vector<GradeBandRange> bands;
  for (const PathGradeBand& band : PathGradeTable::of(path_variant->grading).bands) {
    bands.push_back(up_to(std::max(band.lowest, 0), band.highest, band.grade, top));
  }
  return bands;
}

std::vector<GradeBandRange> arithmetic_bands(int top) {
  std::vector<GradeBandRange> bands;
  int to = top;  // the best band, first in the table, reaches to the top
  for (const ArithmeticGradeBand& band : kArithmeticGradeBands) {
    bands.push_back({band.min_points, to, std::string(band.grade)});
    to = band.min_points;
  }
  return bands;
}

std::vector<GradeBandRange> memory_bands(std::string_view variant, int top) {
  const auto set = std::ranges::find(kMemoryCardSets, variant, &MemoryCardSet::variant);
  if (set == kMemoryCardSets.end()) return {};
  std::vector<GradeBandRange> bands;
  int from = 0;
  for (const MemoryGradeBand& band : set->grade_table->bands) {
    bands.push_back(up_to(from, band.most_failed, band.message.grade, top));
    if (band.most_failed >= kMemoryNoUpperBound) break;
    from = band.most_failed + 1;
  }
  return bands;
}

}  // namespace

std::vector<GradeBandRange> grade_bands_of(std::string_view exercise, int top) {
  const auto entry = std::ranges::find(kExerciseEntries, exercise, &ExerciseEntry::caption);
  if (entry == kExerciseEntries.end()) return {};
  std::vector<GradeBandRange> bands;
  switch (entry->form) {
    case ExerciseForm::Form2:
      bands = path_bands(entry->variant, top);
      break;
    case ExerciseForm::Form3:
      bands = arithmetic_bands(top);
      break;
    case ExerciseForm::Form4:
      bands = memory_bands(entry->variant, top);
      break;
    case ExerciseForm::Form5:
      break;
  }
  std::erase_if(bands, [](const GradeBandRange& band) { return band.to <= band.from; });
  std::ranges::sort(bands, {}, &GradeBandRange::from);
  return bands;
}
