// SPDX-License-Identifier: GPL-3.0-or-later
// The four grading tables of the path: six bands of time counts with their messages.
#pragma once

#include <array>
#include <limits>
#include <string>
#include <string_view>

#include "path_variant.h"

// Counts from `lowest` to `highest` (both included) earn the message of `lines` (whose "%d"
// takes the count) followed by the grade line as shown, "Note 1,3" or "Ohne Bewertung.".
struct PathGradeBand {
  // Lower bound of the band, compared with <=; the fastest band of each table uses kPathTicksMin
  // so any low count lands somewhere.
  int lowest;
  // Upper bound, also included: a count equal to highest belongs to this band, not the next one.
  int highest;
  // Its single "%d" is filled with the count by printf_text.
  const char* lines;  // every line before the grade, each ended by a line feed
  // Appended right after the lines with no separator, so it stands on its own line; grade()
  // returns it alone, which Form2 records with each round.
  std::string_view grade;
};

// One table per PathGroup, picked by of() with a linear search over kPathGradeTables.
struct PathGradeTable {
  // The key that of() searches; if two tables shared a letter, only the first would ever be found.
  PathGroup letter;
  // Bands run from slowest to fastest and do not overlap in any of the four tables; tracing group
  // A, a count of 7 fails 26 and up, 18 .. 25 and 10 .. 17, then lands in 6 .. 9 for "Note 2",
  // while 5 earns "Note 1,3"; in group D a count of 31 lands in 31 .. 36.
  std::array<PathGradeBand, 6> bands;  // tested in this order

  // The message of the first band that holds `ticks`, with `ticks` in place of "%d".
  std::string message(int ticks) const;

  // The grade line of that message.
  std::string_view grade(int ticks) const;

  // The table with the given letter.
  static const PathGradeTable& of(PathGroup letter);
};

// Lowest int, so counts of zero or below fall into the fastest band: in group B a count of 0 is
// judged by kPathTicksMin .. 7 and earns "Note 1".
inline constexpr int kPathTicksMin = std::numeric_limits<int>::min();
// Highest int, so the slowest band has no ceiling: in group C a count of 100 matches 36 ..
// kPathTicksMax and earns "Ohne Bewertung."; with kPathTicksMin this keeps the six contiguous
// bands of each table covering every count, so band_of never reaches its fallback.
inline constexpr int kPathTicksMax = std::numeric_limits<int>::max();

// The texts differ between tables in more than the count; each table keeps its own wording.
inline constexpr std::array<PathGradeTable, 4> kPathGradeTables{{
    {PathGroup::A,
     {{
         {26, kPathTicksMax,
          "Du hast %d Sekunden benötigt um 15 Ziffern zu finden.\n"
          "Deine Leistung ist schlecht.\n"
          "Bitte weiter üben.\n",
          "Ohne Bewertung."},
         {18, 25,
          "Du hast %d Sekunden benötigt um 15 Ziffern zu finden.\n"
          "Deine Leistung ist schlecht.\n"
          "Trainiere weiter und steigere dich!\n",
          "Note 4"},
         {10, 17,
          "Du hast %d Sekunden benötigt um 15 Ziffern zu finden.\n"
          "Deine Leistung ist durchschnittlich.\n"
          "Trainiere weiter und steigere dich!\n",
          "Note 3"},
         {6, 9,
          "Du hast %d Sekunden benötigt um 15 Ziffern zu finden.\n"
          "Deine Leistung ist gut.\n"
          "Trainiere weiter und steigere dich noch mehr!\n",
          "Note 2"},
         {4, 5,
          "Du hast %d Sekunden benötigt um 15 Ziffern zu finden.\n"
          "Deine Leistung ist sehr gut.\n"
          "Du kannst dich druch Training noch weiter steigeren!\n",
          "Note 1,3"},
         {kPathTicksMin, 3,
          "Du hast %d Sekunden benötigt um 15 Ziffern zu finden.\n"
          "Deine Leistung ist spitze.\n",
          "Note 1"},
     }}},
    {PathGroup::B,
     {{
         {28, kPathTicksMax,
          "Du hast %d Sekunden benötigt um 20 Ziffern zu finden.\n"
          "Bitte weiter üben.\n"
          "Deine Leistung ist schlecht.\n"
          "Trainiere und steigere dich!\n",
          "Ohne Bewertung."},
         {23, 27,
          "Du hast %d Sekunden benötigt um 20 Ziffern zu finden.\n"
          "Deine Leistung ist durchschnittlich.\n"
          "Trainiere weiter und steigere dich!\n",
          "Note 4"},
         {18, 22,
          "Du hast %d Sekunden benötigt um 20 Ziffern zu finden.\n"
          "Deine Leistung ist durchschnittlich.\n"
          "Trainiere weiter und steigere dich!\n",
          "Note 3"},
         {13, 17,
          "Du hast %d Sekunden benötigt um 20 Ziffern zu finden.\n"
          "Deine Leistung ist gut.\n"
          "Trainiere weiter und steigere dich noch mehr!\n",
          "Note 2"},
         {8, 12,
          "Du hast %d Sekunden benötigt um 20 Ziffern zu finden.\n"
          "Deine Leistung ist sehr gut.\n"
          "Du kannst dich durch Training noch weiter steigern!\n",
          "Note 1,3"},
         {kPathTicksMin, 7,
          "Du hast %d Sekunden benötigt um 20 Ziffern zu finden.\n"
          "Deine Leistung ist spitze.\n",
          "Note 1"},
     }}},
    {PathGroup::C,
     {{
         {36, kPathTicksMax,
          "Du hast %d Sekunden benötigt um 28 Ziffern zu finden.\n"
          "Deine Leistung ist schlecht.\n"
          "Bitte weiter üben.\n"
          "Trainiere weiter und steigere dich!\n",
          "Ohne Bewertung."},
         {31, 35,
          "Du hast %d Sekunden benötigt um 28 Ziffern zu finden.\n"
          "Deine Leistung ist schlecht.\n"
          "Trainiere weiter und steigere dich!\n",
          "Note 4"},
         {26, 30,
          "Du hast %d Sekunden benötigt um 28 Ziffern zu finden.\n"
          "Deine Leistung ist durchschnittlich.\n"
          "Trainiere weiter und steigere dich!\n",
          "Note 3"},
         {21, 25,
          "Du hast %d Sekunden benötigt um 28 Ziffern zu finden.\n"
          "Deine Leistung ist gut.\n"
          "Trainiere weiter und steigere dich noch mehr!\n",
          "Note 2"},
         {16, 20,
          "Du hast %d Sekunden benötigt um 28 Ziffern zu finden.\n"
          "Deine Leistung ist sehr gut.\n"
          "Du kannst dich durch Training noch weiter steigern!\n",
          "Note 1,3"},
         {kPathTicksMin, 15,
          "Du hast %d Sekunden benötigt um 28 Ziffern zu finden.\n"
          "Deine Leistung ist spitze.\n",
          "Note 1"},
     }}},
    {PathGroup::D,
     {{
         {37, kPathTicksMax,
          "Du hast %d Sekunden benötigt um 26 Ziffern zu finden.\n"
          "Deine Leistung ist schlecht.\n"
          "Bitte weiter üben.\n",
          "Ohne Bewertung."},
         {31, 36,
          "Du hast %d Sekunden benötigt um 26 Ziffern zu finden.\n"
          "Deine Leistung ist schlecht.\n"
          "Trainiere weiter und steigere dich!\n",
          "Note 4."},
         {26, 30,
          "Du hast %d Sekunden benötigt um 26 Ziffern zu finden.\n"
          "Deine Leistung ist durchschnittlich.\n"
          "Trainiere weiter und steigere dich!\n",
          "Note 3"},
         {21, 25,
          "Du hast %d Sekunden benötigt um 26 Ziffern zu finden.\n"
          "Deine Leistung ist gut.\n"
          "Trainiere weiter und steigere dich noch mehr!\n",
          "Note 2"},
         {16, 20,
          "Du hast %d Sekunden benötigt um 26 Ziffern zu finden.\n"
          "Deine Leistung ist sehr gut.\n"
          "Du kannst dich durch Training noch weiter steigern!\n",
          "Note 1,3"},
         {kPathTicksMin, 15,
          "Du hast %d Sekunden benötigt um 26 Ziffern zu finden.\n"
          "Deine Leistung ist spitze.\n",
          "Note 1"},
     }}},
}};
