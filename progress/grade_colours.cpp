// SPDX-License-Identifier: GPL-3.0-or-later
// The grades' colours, by the start of the grade's text.
#include "grade_colours.h"

#include <array>

namespace {

struct GradeColour {
  std::string_view grade_start;
  WColor colour;
};

// clang-format off
constexpr std::array<GradeColour, 8> kGradeColours{{
    {"Note 1,",         {110, 200, 110}},
    {"Note 1",          {60,  170, 60}},
    {"Note 2",          {170, 210, 90}},
    {"Note 3",          {230, 220, 90}},
    {"Note 4",          {240, 170, 80}},
    {"Note 5",          {235, 120, 90}},
    {"Note 6",          {210, 80,  80}},
    {"Ohne Bewertung",  {190, 190, 190}},
}};
// clang-format on

}  // namespace

WColor grade_colour(std::string_view grade) {
  for (const GradeColour& entry : kGradeColours) {
    if (grade.starts_with(entry.grade_start)) return entry.colour;
  }
  return {200, 200, 200};
}
