// SPDX-License-Identifier: GPL-3.0-or-later
// The two grade tables of the memory game: failed-attempt bands and their messages.
#pragma once

#include <array>
#include <limits>
#include <string>
#include <string_view>

// A grade message: its lines before the grade, the first with a "%d" for the count and each
// ended by a line feed, then the grade line as shown.
struct MemoryGradeMessage {
  std::string_view lines;
  std::string_view grade;
};

// One band of a grade table: it holds every count up to `most_failed` not held by an earlier band.
struct MemoryGradeBand {
  int most_failed;
  MemoryGradeMessage message;
};

// Five bands over the number of failed attempts, tested in order.
struct MemoryGradeTable {
  std::array<MemoryGradeBand, 5> bands;

  // The message of the first band that holds `failed_attempts`, with the count written in.
  std::string message_for(int failed_attempts) const;

  // The grade line of that message, "Note 1" .. "Note 4" or "Ohne Bewertung".
  std::string_view grade_for(int failed_attempts) const;
};

// The five messages are shared by both tables; only the bands differ.
inline constexpr MemoryGradeMessage kMemoryMessageNote1{
    "Gratulation:\nDu hattest %d Fehlversuche.\nDas ist ein sehr gutes Ergebnis.\n", "Note 1"};
inline constexpr MemoryGradeMessage kMemoryMessageNote2{
    "Gratulation:\nDu hattest %d Fehlversuche.\nDas ist ein gutes Ergebnis.\n", "Note 2"};
inline constexpr MemoryGradeMessage kMemoryMessageNote3{
    "Gratulation du hast es geschafft:\nDu hattest %d Fehlversuche.\nDas ist ein "
    "durchschnittliches Ergebnis.\nImmer fleißig weiter üben.\n",
    "Note 3"};
inline constexpr MemoryGradeMessage kMemoryMessageNote4{
    "Gratulation du hast es geschafft:\nDu hattest %d Fehlversuche.\nDas ist ein "
    "durchschnittliches Ergebnis.\nImmer fleißig weiter üben.\n",
    "Note 4"};
inline constexpr MemoryGradeMessage kMemoryMessageNoGrade{
    "Gratulation du hast es geschafft:\nDu hattest %d Fehlversuche.\nDas ist noch ein "
    "schlechtes Ergebnis.\nImmer fleißig weiter üben, es wird schon besser.\n",
    "Ohne Bewertung"};

// The last band of each table is open upwards.
inline constexpr int kMemoryNoUpperBound = std::numeric_limits<int>::max();

// Table A grades the variants "1" and "2".
inline constexpr MemoryGradeTable kMemoryGradeTableA{{{
    {10, kMemoryMessageNote1},
    {15, kMemoryMessageNote2},
    {20, kMemoryMessageNote3},
    {25, kMemoryMessageNote4},
    {kMemoryNoUpperBound, kMemoryMessageNoGrade},
}}};

// Table B grades the variants "3" and "4".
inline constexpr MemoryGradeTable kMemoryGradeTableB{{{
    {13, kMemoryMessageNote1},
    {18, kMemoryMessageNote2},
    {23, kMemoryMessageNote3},
    {28, kMemoryMessageNote4},
    {kMemoryNoUpperBound, kMemoryMessageNoGrade},
}}};
