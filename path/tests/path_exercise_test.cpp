// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the path's round: variants, visibility, arrangements, presses and the result.
#include "path_exercise.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Letter k-1 is the text of cell k in a letter variant: cell 1 shows "A", cell 26 shows "Z".
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Returns 1 .. n in order, e.g. n = 3 gives {1, 2, 3}. With n = 0 it returns an empty list.
std::vector<int> one_to(int n) {
  std::vector<int> cells(static_cast<std::size_t>(n));
  std::iota(cells.begin(), cells.end(), 1);
  return cells;
}

// A fresh exercise with `text` selected and a round started with `layout`.
PathExercise started(std::string_view text, int layout = 0) {
  // set_idle comes first, then the selection, then the start. With the default layout 0 the round
  // leaves the cells in place.
  PathExercise exercise;
  exercise.set_idle();
  exercise.select_variant(text);
  exercise.start_round(layout);
  return exercise;
}

struct VariantCase {
  std::string_view text;
  std::string_view title;
  std::string_view subtitle;
  int cells;
  bool letters;
};

// These repeat the variant table's values by hand, so a change to that table fails here.
constexpr VariantCase kVariantCases[] = {
    {"1", "Zahlenstraße 1", "Zahlen bis 15  /Schnelligkeit zählt", 15, false},
    {"2", "Buchstabenstraße 1", "15 Buchstaben", 15, true},
    {"3", "Zahlenstraße 2", "Zahlen bis 20", 20, false},
    {"4", "Buchstabenstraße 2", "20 Buchstaben", 20, true},
    {"5", "Zahlenstraße 3", "Zahlen bis 28", 28, false},
    {"6", "Buchstabenstraße 3", "26 Buchstaben", 26, true},
};

}  // namespace

TEST(PathExerciseTest, SelectsEachVariantWithItsHeadingsAndCellTexts) {
  for (const VariantCase& expected : kVariantCases) {
    SCOPED_TRACE(testing::Message() << "variant " << expected.text);
    PathExercise exercise;
    const auto variant = exercise.select_variant(expected.text);
    ASSERT_TRUE(variant.has_value());
    EXPECT_EQ(variant->title, expected.title);
    EXPECT_EQ(variant->subtitle, expected.subtitle);
    EXPECT_EQ(exercise.cell_count(), expected.cells);
    for (int k = 1; k <= 28; ++k) {
      // Only letter variants, and only up to their N, use letters. In variant "6", cell 27 keeps
      // "27".
      const bool own_text = expected.letters && k <= expected.cells;
      const std::string text =
          own_text ? std::string(1, kAlphabet[static_cast<std::size_t>(k - 1)]) : std::to_string(k);
      EXPECT_EQ(exercise.cell_text(k), text) << "cell " << k;
    }
  }
}

TEST(PathExerciseTest, UnknownTextSelectsNoVariantButIsKept) {
  // Matching is exact: "01" and "1 " differ from "1" and select nothing.
  for (std::string_view text : {"", "0", "7", "01", "1 ", "a"}) {
    SCOPED_TRACE(testing::Message() << "text '" << text << "'");
    PathExercise exercise;
    exercise.select_variant("5");
    EXPECT_FALSE(exercise.select_variant(text).has_value());
    // An unknown text is still stored as the selection, even though it names no variant.
    EXPECT_EQ(exercise.variant_text(), text);
    EXPECT_FALSE(exercise.variant().has_value());
    // With no variant, the count falls back to 15, the cells shown in a round when none is
    // selected.
    EXPECT_EQ(exercise.cell_count(), 15);
    // Without a letter variant, every cell shows its number.
    EXPECT_EQ(exercise.cell_text(26), "26");
  }
}

TEST(PathExerciseTest, ShowsCellsOneToNOnlyDuringARound) {
  struct Case {
    std::string_view text;
    int cells;
  };
  // The empty text and "9" select no variant and show the default 15 cells.
  constexpr Case kCases[] = {{"1", 15}, {"2", 15}, {"3", 20}, {"4", 20},
                             {"5", 28}, {"6", 26}, {"", 15},  {"9", 15}};
  for (const Case& round : kCases) {
    SCOPED_TRACE(testing::Message() << "variant '" << round.text << "'");
    PathExercise exercise;
    exercise.set_idle();
    exercise.select_variant(round.text);
    // Cells are shown only between start_round and set_idle.
    EXPECT_TRUE(exercise.visible_cells().empty());
    exercise.start_round(0);
    EXPECT_EQ(exercise.visible_cells(), one_to(round.cells));
    exercise.set_idle();
    EXPECT_TRUE(exercise.visible_cells().empty());
  }
}

TEST(PathExerciseTest, StartReturnsTheGroupsArrangementForLayoutsOneToThree) {
  PathExercise exercise = started("2", 1);
  // A running round can be started again. Row A layout 1 puts cell 7 in slot 1 and cell 4 in slot
  // 15.
  const auto placements = exercise.start_round(1);
  ASSERT_TRUE(placements.has_value());
  ASSERT_EQ(placements->size(), 15u);
  EXPECT_EQ(placements->front().slot, 1);
  EXPECT_EQ(placements->front().cell, 7);
  EXPECT_EQ(placements->back().slot, 15);
  EXPECT_EQ(placements->back().cell, 4);

  // Variant "6" uses layout group D; the last of row D layout 3's 26 entries is cell 18.
  const auto letters_of_26 = started("6").start_round(3);
  ASSERT_TRUE(letters_of_26.has_value());
  EXPECT_EQ(letters_of_26->size(), 26u);
  EXPECT_EQ(letters_of_26->back().cell, 18);
}

TEST(PathExerciseTest, StartLeavesCellsInPlaceForLayoutsZeroAndFourOrWithoutVariant) {
  PathExercise exercise = started("5");
  EXPECT_FALSE(exercise.start_round(0).has_value());
  // Layouts outside 1 to 3 give no arrangement, but the value is still kept: layout() then reads
  // 4.
  EXPECT_FALSE(exercise.start_round(4).has_value());
  EXPECT_EQ(exercise.layout(), 4);
  // "x" selects no variant, so even layout 2 gives no arrangement.
  EXPECT_FALSE(started("x").start_round(2).has_value());
}

TEST(PathExerciseTest, StartResetsCountAndMarks) {
  PathExercise exercise = started("1");
  exercise.count_tick();
  exercise.press_cell(1);
  // A new start clears the tick count and the marks even while a round is running.
  exercise.start_round(0);
  EXPECT_EQ(exercise.ticks(), 0);
  // next_cell counts accepted cells; the cell expected next is next_cell() + 1.
  EXPECT_EQ(exercise.next_cell(), 0);
  EXPECT_FALSE(exercise.found(1));
  EXPECT_TRUE(exercise.running());
}

TEST(PathExerciseTest, IgnoresAPressOutOfOrderThenAcceptsInOrder) {
  PathExercise exercise = started("1");
  // Cell 2 before cell 1 is ignored and marks nothing.
  EXPECT_EQ(exercise.press_cell(2), PressResult::ignored);
  EXPECT_FALSE(exercise.found(2));
  EXPECT_EQ(exercise.next_cell(), 0);
  EXPECT_EQ(exercise.press_cell(1), PressResult::accepted);
  EXPECT_EQ(exercise.press_cell(2), PressResult::accepted);
  EXPECT_TRUE(exercise.found(1));
  EXPECT_TRUE(exercise.found(2));
  // After cells 1 and 2, the count is 2 and cell 3 is expected.
  EXPECT_EQ(exercise.next_cell(), 2);
}

TEST(PathExerciseTest, IgnoresASecondPressOnAFoundCell) {
  PathExercise exercise = started("3");
  exercise.press_cell(1);
  exercise.press_cell(2);
  // Found cells are ignored, and so is any press other than the one expected.
  EXPECT_EQ(exercise.press_cell(2), PressResult::ignored);
  EXPECT_EQ(exercise.press_cell(1), PressResult::ignored);
  EXPECT_EQ(exercise.next_cell(), 2);
}

TEST(PathExerciseTest, IgnoresPressesOutsideARound) {
  PathExercise before_start;
  before_start.set_idle();
  before_start.select_variant("1");
  EXPECT_EQ(before_start.press_cell(1), PressResult::ignored);

  PathExercise after_finish = started("1");
  for (int k = 1; k <= 15; ++k) after_finish.press_cell(k);
  ASSERT_FALSE(after_finish.running());
  EXPECT_EQ(after_finish.press_cell(1), PressResult::ignored);
  // After a finished round, a press is ignored and the marks stay cleared.
  EXPECT_FALSE(after_finish.found(1));
}

TEST(PathExerciseTest, OnlyTheLastCellOfEachVariantFinishesTheRound) {
  for (const VariantCase& variant : kVariantCases) {
    SCOPED_TRACE(testing::Message() << "variant " << variant.text);
    PathExercise exercise = started(variant.text);
    // Variant "5" passes 15, 20 and 26, the last cells of the other variants, on its way.
    for (int k = 1; k < variant.cells; ++k) {
      ASSERT_EQ(exercise.press_cell(k), PressResult::accepted) << "cell " << k;
      ASSERT_TRUE(exercise.running()) << "cell " << k;
    }
    EXPECT_EQ(exercise.press_cell(variant.cells), PressResult::finished);
    EXPECT_FALSE(exercise.running());
    EXPECT_TRUE(exercise.visible_cells().empty());
    // Finishing clears the marks, including the last cell's, and resets next_cell to 0.
    EXPECT_FALSE(exercise.found(variant.cells));
    EXPECT_EQ(exercise.next_cell(), 0);
  }
}

TEST(PathExerciseTest, WithoutVariantNoPressEndsTheRound) {
  PathExercise exercise = started("");
  // With no variant there is no last cell, so all 15 default cells are accepted without ending the
  // round.
  for (int k = 1; k <= 15; ++k) EXPECT_EQ(exercise.press_cell(k), PressResult::accepted);
  // Cell 16 lies past the 15 shown cells and is ignored.
  EXPECT_EQ(exercise.press_cell(16), PressResult::ignored);
  EXPECT_TRUE(exercise.running());
  EXPECT_EQ(exercise.visible_cells(), one_to(15));
  // No round ended, so there is no stored result.
  EXPECT_TRUE(exercise.last_result_text().empty());
}

TEST(PathExerciseTest, CountsTicksFromZeroAtStart) {
  PathExercise exercise = started("4");
  EXPECT_EQ(exercise.ticks(), 0);
  // Each count_tick returns the new count.
  EXPECT_EQ(exercise.count_tick(), 1);
  EXPECT_EQ(exercise.count_tick(), 2);
  EXPECT_EQ(exercise.ticks(), 2);
}

TEST(PathExerciseTest, FinishedRoundStoresTheGradeForItsCount) {
  struct Case {
    std::string_view text;
    int cells;
    int ticks;
    std::string_view message;
    std::string_view grade;
  };
  // Band checks by table: A 0 gives Note 1; B 13 is the start of B's Note 2 band; C 30 is the end
  // of Note 3; D 36 is the end of D's "Note 4." band.
  constexpr Case kCases[] = {
      {"2", 15, 0,
       "Du hast 0 Sekunden benötigt um 15 Ziffern zu finden.\nDeine Leistung ist spitze.\nNote 1",
       "Note 1"},
      {"3", 20, 13,
       "Du hast 13 Sekunden benötigt um 20 Ziffern zu finden.\nDeine Leistung ist gut.\n"
       "Trainiere weiter und steigere dich noch mehr!\nNote 2",
       "Note 2"},
      {"5", 28, 30,
       "Du hast 30 Sekunden benötigt um 28 Ziffern zu finden.\nDeine Leistung ist "
       "durchschnittlich.\nTrainiere weiter und steigere dich!\nNote 3",
       "Note 3"},
      {"6", 26, 36,
       "Du hast 36 Sekunden benötigt um 26 Ziffern zu finden.\nDeine Leistung ist schlecht.\n"
       "Trainiere weiter und steigere dich!\nNote 4.",
       "Note 4."},
  };
  for (const Case& round : kCases) {
    SCOPED_TRACE(testing::Message() << "variant " << round.text);
    PathExercise exercise = started(round.text);
    for (int tick = 0; tick < round.ticks; ++tick) exercise.count_tick();
    for (int k = 1; k <= round.cells; ++k) exercise.press_cell(k);
    // Finishing stores the message for the count reached, here equal to the ticks counted.
    EXPECT_EQ(exercise.last_result_text(), round.message);
    // result_text computes the same message from a count on demand.
    EXPECT_EQ(exercise.result_text(exercise.ticks()), round.message);
    // grade_text is the message's last line alone.
    EXPECT_EQ(exercise.grade_text(exercise.ticks()), round.grade);
  }
}

TEST(PathExerciseTest, ResultTextWithoutVariantIsEmptyAndKeepsTheLastGrade) {
  PathExercise exercise = started("1");
  for (int k = 1; k <= 15; ++k) exercise.press_cell(k);
  const std::string graded = exercise.last_result_text();
  ASSERT_FALSE(graded.empty());
  // "8" names no variant, so there is no table to judge by.
  exercise.select_variant("8");
  EXPECT_TRUE(exercise.result_text(3).empty());
  EXPECT_TRUE(exercise.grade_text(3).empty());
  // The result stored by the earlier finished round stays as it was.
  EXPECT_EQ(exercise.last_result_text(), graded);
}
