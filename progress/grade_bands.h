// SPDX-License-Identifier: GPL-3.0-or-later
// The grades of an exercise as bands of its figure, which the progress chart shades behind the
// rounds: taken from the exercise's own grade table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The figures from `from` up to, not including, `to` get the grade `grade`.
struct GradeBandRange {
  int from = 0;
  int to = 0;
  std::string grade;  // as the result shows it ("Note 1,3", "Ohne Bewertung.")

  friend bool operator==(const GradeBandRange&, const GradeBandRange&) = default;
};

// The bands of the exercise named as in the menu, from the lowest figure up; the last reaches
// `top`. None for an exercise without grades (the word exercise) or a name the menu does not show.
std::vector<GradeBandRange> grade_bands_of(std::string_view exercise, int top);
