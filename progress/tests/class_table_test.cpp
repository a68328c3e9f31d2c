// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the class table a teacher sees: a cell a child's last result of an exercise, the
// week's rounds newest first, and when the week began.
#include "class_table.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// 3a: Anna and Ben, by name, as the server gives them.
const std::vector<ServerPlayer> kChildren = {{7, "3a", "Anna"}, {3, "3a", "Ben"}};

LastRound last(std::int64_t child, std::string exercise, int figure,
               std::optional<std::string> grade) {
  return {child, std::move(exercise), 1'797'411'600, figure, std::move(grade)};
}

StoredRound played(std::int64_t child, std::string exercise, std::int64_t utc_seconds) {
  StoredRound stored;
  stored.player_id = child;
  stored.round.exercise = std::move(exercise);
  stored.round.utc_seconds = utc_seconds;
  stored.round.utc_offset_minutes = 60;
  stored.round.figure = 12;
  stored.round.grade = "Note 2";
  return stored;
}

// The column of an exercise: the menu's order, paths first, the words last.
constexpr std::size_t kZahlenstrasse1 = 0;
constexpr std::size_t kRechenuebung1 = 6;
constexpr std::size_t kMerkfaehigkeit3 = 14;

}  // namespace

TEST(ClassTable, ACellIsTheChildsLastResultOfTheExerciseAndEmptyWhereThereIsNone) {
  ClassOverview overview{
      kChildren,
      {last(7, "Zahlenstraße 1", 31, "Note 1,3"), last(7, "Merkfähigkeitsübung 3", 7, std::nullopt),
       last(3, "Rechenübung 1", 4, "Ohne Bewertung."), last(3, "Rechenübung 2", 13, "Note 2  gut"),
       last(3, "Kopfstand 9", 4, "Note 1"),  // an exercise the menu lacks
       last(99, "Memory 1", 4, "Note 1")},   // a child not of the class
      {}};
  const ClassTable table = class_table_of(overview);
  ASSERT_EQ(table.children, kChildren);
  ASSERT_EQ(table.cells.size(), 2u);
  ASSERT_EQ(table.cells[0].size(), 15u);
  EXPECT_EQ(table.cells[0][kZahlenstrasse1], (ClassCell{"1,3", "Note 1,3"}));
  EXPECT_EQ(table.cells[0][kMerkfaehigkeit3], (ClassCell{"7 richtig", std::nullopt}));
  EXPECT_EQ(table.cells[1][kRechenuebung1], (ClassCell{"Ohne Bewertung.", "Ohne Bewertung."}));
  EXPECT_EQ(table.cells[1][kRechenuebung1 + 1], (ClassCell{"2", "Note 2  gut"}));
  const auto filled = [](const std::vector<std::optional<ClassCell>>& row) {
    return std::ranges::count_if(row, [](const auto& cell) { return cell.has_value(); });
  };
  EXPECT_EQ(filled(table.cells[0]), 2);
  EXPECT_EQ(filled(table.cells[1]), 2);
}

TEST(ClassTable, TheWeeksRoundsComeNewestFirstNamedAfterTheirChild) {
  ClassOverview overview{
      kChildren,
      {},
      {played(3, "Memory 1", 100), played(7, "Rechenübung 2", 200), played(99, "Memory 1", 250),
       played(7, "Kopfstand 9", 260), played(3, "Zahlenstraße 2", 300)}};
  const ClassTable table = class_table_of(overview);
  ASSERT_EQ(table.week_rounds.size(), 3u);
  EXPECT_EQ(table.week_rounds[0].player, "Ben");
  EXPECT_EQ(table.week_rounds[0].exercise, "Zahlenstraße 2");
  EXPECT_EQ(table.week_rounds[1].player, "Anna");
  EXPECT_EQ(table.week_rounds[1].played_at, (LocalTime{200, 60}));
  EXPECT_EQ(table.week_rounds[1].grade, "Note 2");
  EXPECT_EQ(table.week_rounds[2].player, "Ben");
}

TEST(ClassTable, AnExercisesHeadingBreaksAfterTheFirstPartOfItsCompoundWord) {
  EXPECT_EQ(exercise_heading("Zahlenstraße 1"), "Zahlen-\nstraße 1");
  EXPECT_EQ(exercise_heading("Buchstabenstraße 3"), "Buchstaben-\nstraße 3");
  EXPECT_EQ(exercise_heading("Rechenübung 2"), "Rechen-\nübung 2");
  EXPECT_EQ(exercise_heading("Merkfähigkeitsübung 1"), "Merkfähigkeits-\nübung 1");
  EXPECT_EQ(exercise_heading("Memory 4"), "Memory 4");
}

TEST(ClassTable, TheWeekBeginsAtItsMondaysLocalMidnight) {
  struct WeekCase {
    LocalTime now;
    std::int64_t week_start;
  };
  // clang-format off
  const WeekCase cases[] = {
      {{1'797'411'600, 60},  1'797'202'800},  // Wed 16.12.2026 10:00 +01:00: Mon 14.12. 00:00
      {{1'797'204'600, 60},  1'797'202'800},  // Mon 14.12. 00:30, just after it began
      {{1'797'807'540, 60},  1'797'202'800},  // Sun 20.12. 23:59, just before the next
      {{1'797'202'800 - 60, 60}, 1'796'598'000},  // Sun 13.12. 23:59: the week before
      {{1'780'466'400, 120}, 1'780'264'800},  // Wed 03.06.2026 08:00 +02:00: Mon 01.06.
  };
  // clang-format on
  for (const WeekCase& test : cases) {
    EXPECT_EQ(week_start_utc_seconds(test.now), test.week_start) << test.now.utc_seconds;
  }
}
