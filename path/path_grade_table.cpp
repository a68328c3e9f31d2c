// SPDX-License-Identifier: GPL-3.0-or-later
// Grading of a path round: picks the band of a time count and composes its message.
#include "path_grade_table.h"

#include <algorithm>

#include "printf_text.h"

namespace {

const PathGradeBand& band_of(const PathGradeTable& table, int ticks) {
  for (const PathGradeBand& band : table.bands) {
    if (band.lowest <= ticks && ticks <= band.highest) return band;
  }
  // Unreachable: the bands of every table cover all counts.
  return table.bands.back();
}

}  // namespace

std::string PathGradeTable::message(int ticks) const {
  const PathGradeBand& band = band_of(*this, ticks);
  return printf_text(band.lines, ticks) + std::string(band.grade);
}

std::string_view PathGradeTable::grade(int ticks) const {
  return band_of(*this, ticks).grade;
}

const PathGradeTable& PathGradeTable::of(PathGroup letter) {
  const auto table = std::ranges::find(kPathGradeTables, letter, &PathGradeTable::letter);
  // Every letter has a table, so the search never runs off the end.
  return *table;
}
