// SPDX-License-Identifier: GPL-3.0-or-later
// ClassTable: what the window "Klasse" shows a teacher of a class: each child's last result of
// every exercise, a row a child and a column an exercise, and the class's rounds of this week.
// Plain C++.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "local_time.h"
#include "round_record.h"
#include "server_record.h"

// A child's last round of one exercise.
struct ClassCell {
  std::string text;                  // "1,3", "2", "Ohne Bewertung.", "7 richtig"
  std::optional<std::string> grade;  // as the result showed it; none for the word exercises

  friend bool operator==(const ClassCell&, const ClassCell&) = default;
};

struct ClassTable {
  std::vector<ServerPlayer> children;  // the rows, by name
  // A row a child, a column an exercise in the menu's order; none where the child has not
  // played the exercise.
  std::vector<std::vector<std::optional<ClassCell>>> cells;
  // This week's rounds, newest first, each named after its child ("Anna").
  std::vector<RoundRecord> week_rounds;
};

// The table of what the server told of a class. Rounds of an exercise the menu does not offer,
// or of a child not among the class's, are left out.
ClassTable class_table_of(const ClassOverview& overview);

// The heading of an exercise's column, its compound word broken after its first part so that
// the fifteen columns fit a window: "Zahlenstraße 1" as "Zahlen-", "straße 1" on two lines.
std::string exercise_heading(std::string_view caption);

// The instant the calendar week of `now` began: its Monday's local midnight, at the offset of
// `now` (a week that changed its clock begins an hour off, which the table can bear).
std::int64_t week_start_utc_seconds(LocalTime now);
