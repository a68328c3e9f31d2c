// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the grade bands the progress chart shades: each exercise's own grade table.
#include "grade_bands.h"

#include <gtest/gtest.h>

// Each case asks for bands up to a top of 40, so every table's last band ends at 40. The grade
// texts come back exactly as the tables write them, double spaces and trailing dots included. A
// word exercise and a name the menu lacks both get an empty list.
TEST(GradeBandsTest, EachExerciseHasTheBandsOfItsGradeTableUpToTheTop) {
  struct Case {
    const char* exercise;
    std::vector<GradeBandRange> bands;
  };
  const Case cases[] = {
      {"Zahlenstraße 1",
       {{0, 4, "Note 1"},
        {4, 6, "Note 1,3"},
        {6, 10, "Note 2"},
        {10, 18, "Note 3"},
        {18, 26, "Note 4"},
        {26, 40, "Ohne Bewertung."}}},
      {"Buchstabenstraße 3",
       {{0, 16, "Note 1"},
        {16, 21, "Note 1,3"},
        {21, 26, "Note 2"},
        {26, 31, "Note 3"},
        {31, 37, "Note 4."},
        {37, 40, "Ohne Bewertung."}}},
      {"Rechenübung 2",
       {{0, 6, "Note 6  ungenügend"},
        {6, 8, "Note 5  mangelhaft"},
        {8, 10, "Note 4  ausreichend"},
        {10, 12, "Note 3  befriedigend"},
        {12, 14, "Note 2  gut"},
        {14, 40, "Note 1   Sehr gut"}}},
      {"Memory 3",
       {{0, 14, "Note 1"},
        {14, 19, "Note 2"},
        {19, 24, "Note 3"},
        {24, 29, "Note 4"},
        {29, 40, "Ohne Bewertung"}}},
      {"Merkfähigkeitsübung 1", {}},
      {"Schach", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exercise);
    EXPECT_EQ(grade_bands_of(c.exercise, 40), c.bands);
  }
}

TEST(GradeBandsTest, BandsAboveTheTopAreLeftOut) {
  // With a top of 12, Memory 1 keeps only two bands, and the last one ends exactly at the top: 11
  // to 12 for "Note 2". The bands beyond it are left out.
  const auto bands = grade_bands_of("Memory 1", 12);
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_EQ(bands.back(), (GradeBandRange{11, 12, "Note 2"}));
}
