// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the four grading tables: band edges and each table's own wording.
#include "path_grade_table.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// Text up to the first newline. With no newline, find gives npos and the whole text is returned.
std::string_view first_line(std::string_view text) {
  return text.substr(0, text.find('\n'));
}

// Text after the last newline; "a\nb" gives "b". With no newline, npos + 1 wraps to 0 and the
// whole text is returned.
std::string_view last_line(std::string_view text) {
  return text.substr(text.rfind('\n') + 1);
}

struct EdgeCase {
  PathGroup table;
  int ticks;
  std::string_view first_line;
  std::string_view grade;
};

// Each band is tested at both ends. A: 0–3, 4–5, 6–9, 10–17, 18–25, then none from 26. B: 0–7,
// 8–12, 13–17, 18–22, 23–27, then none from 28. C and D: 0–15, 16–20, 21–25, 26–30. Then C has
// 31–35 and none from 36, while D has "Note 4." with a period for 31–36 and none from 37. The
// count named in the first line is 15, 20, 28 or 26 by table.
constexpr EdgeCase kEdgeCases[] = {
    {PathGroup::A, 0, "Du hast 0 Sekunden benötigt um 15 Ziffern zu finden.", "Note 1"},
    {PathGroup::A, 3, "Du hast 3 Sekunden benötigt um 15 Ziffern zu finden.", "Note 1"},
    {PathGroup::A, 4, "Du hast 4 Sekunden benötigt um 15 Ziffern zu finden.", "Note 1,3"},
    {PathGroup::A, 5, "Du hast 5 Sekunden benötigt um 15 Ziffern zu finden.", "Note 1,3"},
    {PathGroup::A, 6, "Du hast 6 Sekunden benötigt um 15 Ziffern zu finden.", "Note 2"},
    {PathGroup::A, 9, "Du hast 9 Sekunden benötigt um 15 Ziffern zu finden.", "Note 2"},
    {PathGroup::A, 10, "Du hast 10 Sekunden benötigt um 15 Ziffern zu finden.", "Note 3"},
    {PathGroup::A, 17, "Du hast 17 Sekunden benötigt um 15 Ziffern zu finden.", "Note 3"},
    {PathGroup::A, 18, "Du hast 18 Sekunden benötigt um 15 Ziffern zu finden.", "Note 4"},
    {PathGroup::A, 25, "Du hast 25 Sekunden benötigt um 15 Ziffern zu finden.", "Note 4"},
    {PathGroup::A, 26, "Du hast 26 Sekunden benötigt um 15 Ziffern zu finden.", "Ohne Bewertung."},
    {PathGroup::B, 0, "Du hast 0 Sekunden benötigt um 20 Ziffern zu finden.", "Note 1"},
    {PathGroup::B, 7, "Du hast 7 Sekunden benötigt um 20 Ziffern zu finden.", "Note 1"},
    {PathGroup::B, 8, "Du hast 8 Sekunden benötigt um 20 Ziffern zu finden.", "Note 1,3"},
    {PathGroup::B, 12, "Du hast 12 Sekunden benötigt um 20 Ziffern zu finden.", "Note 1,3"},
    {PathGroup::B, 13, "Du hast 13 Sekunden benötigt um 20 Ziffern zu finden.", "Note 2"},
    {PathGroup::B, 17, "Du hast 17 Sekunden benötigt um 20 Ziffern zu finden.", "Note 2"},
    {PathGroup::B, 18, "Du hast 18 Sekunden benötigt um 20 Ziffern zu finden.", "Note 3"},
    {PathGroup::B, 22, "Du hast 22 Sekunden benötigt um 20 Ziffern zu finden.", "Note 3"},
    {PathGroup::B, 23, "Du hast 23 Sekunden benötigt um 20 Ziffern zu finden.", "Note 4"},
    {PathGroup::B, 27, "Du hast 27 Sekunden benötigt um 20 Ziffern zu finden.", "Note 4"},
    {PathGroup::B, 28, "Du hast 28 Sekunden benötigt um 20 Ziffern zu finden.", "Ohne Bewertung."},
    {PathGroup::C, 0, "Du hast 0 Sekunden benötigt um 28 Ziffern zu finden.", "Note 1"},
    {PathGroup::C, 15, "Du hast 15 Sekunden benötigt um 28 Ziffern zu finden.", "Note 1"},
    {PathGroup::C, 16, "Du hast 16 Sekunden benötigt um 28 Ziffern zu finden.", "Note 1,3"},
    {PathGroup::C, 20, "Du hast 20 Sekunden benötigt um 28 Ziffern zu finden.", "Note 1,3"},
    {PathGroup::C, 21, "Du hast 21 Sekunden benötigt um 28 Ziffern zu finden.", "Note 2"},
    {PathGroup::C, 25, "Du hast 25 Sekunden benötigt um 28 Ziffern zu finden.", "Note 2"},
    {PathGroup::C, 26, "Du hast 26 Sekunden benötigt um 28 Ziffern zu finden.", "Note 3"},
    {PathGroup::C, 30, "Du hast 30 Sekunden benötigt um 28 Ziffern zu finden.", "Note 3"},
    {PathGroup::C, 31, "Du hast 31 Sekunden benötigt um 28 Ziffern zu finden.", "Note 4"},
    {PathGroup::C, 35, "Du hast 35 Sekunden benötigt um 28 Ziffern zu finden.", "Note 4"},
    {PathGroup::C, 36, "Du hast 36 Sekunden benötigt um 28 Ziffern zu finden.", "Ohne Bewertung."},
    {PathGroup::D, 0, "Du hast 0 Sekunden benötigt um 26 Ziffern zu finden.", "Note 1"},
    {PathGroup::D, 15, "Du hast 15 Sekunden benötigt um 26 Ziffern zu finden.", "Note 1"},
    {PathGroup::D, 16, "Du hast 16 Sekunden benötigt um 26 Ziffern zu finden.", "Note 1,3"},
    {PathGroup::D, 20, "Du hast 20 Sekunden benötigt um 26 Ziffern zu finden.", "Note 1,3"},
    {PathGroup::D, 21, "Du hast 21 Sekunden benötigt um 26 Ziffern zu finden.", "Note 2"},
    {PathGroup::D, 25, "Du hast 25 Sekunden benötigt um 26 Ziffern zu finden.", "Note 2"},
    {PathGroup::D, 26, "Du hast 26 Sekunden benötigt um 26 Ziffern zu finden.", "Note 3"},
    {PathGroup::D, 30, "Du hast 30 Sekunden benötigt um 26 Ziffern zu finden.", "Note 3"},
    {PathGroup::D, 31, "Du hast 31 Sekunden benötigt um 26 Ziffern zu finden.", "Note 4."},
    {PathGroup::D, 36, "Du hast 36 Sekunden benötigt um 26 Ziffern zu finden.", "Note 4."},
    {PathGroup::D, 37, "Du hast 37 Sekunden benötigt um 26 Ziffern zu finden.", "Ohne Bewertung."},
    {PathGroup::D, 5000, "Du hast 5000 Sekunden benötigt um 26 Ziffern zu finden.",
     "Ohne Bewertung."},
};

}  // namespace

TEST(PathGradeTableTest, GradesEachCountAtTheEdgesOfItsBand) {
  for (const EdgeCase& edge : kEdgeCases) {
    SCOPED_TRACE(testing::Message()
                 << "table " << static_cast<int>(edge.table) << " count " << edge.ticks);
    // of gives the table of a group by reference; there is one table for each of the four groups.
    const PathGradeTable& table = PathGradeTable::of(edge.table);
    const std::string message = table.message(edge.ticks);
    EXPECT_EQ(first_line(message), edge.first_line);
    // The grade is the message's last line.
    EXPECT_EQ(last_line(message), edge.grade);
    // The grade alone, as the progress record keeps it.
    EXPECT_EQ(table.grade(edge.ticks), edge.grade);
  }
}

TEST(PathGradeTableTest, KeepsEachTablesOwnWording) {
  struct WordingCase {
    PathGroup table;
    int ticks;
    std::string_view message;
  };
  // The tables differ in more than their bands. B's ungraded text puts "Bitte weiter üben." before
  // the judgement and adds a fourth line. D at 0 has three lines. The 1,3 messages of A and B
  // differ in two words. Each message is compared letter for letter.
  constexpr WordingCase kCases[] = {
      {PathGroup::A, 26,
       "Du hast 26 Sekunden benötigt um 15 Ziffern zu finden.\nDeine Leistung ist schlecht.\n"
       "Bitte weiter üben.\nOhne Bewertung."},
      {PathGroup::A, 4,
       "Du hast 4 Sekunden benötigt um 15 Ziffern zu finden.\nDeine Leistung ist sehr gut.\n"
       "Du kannst dich druch Training noch weiter steigeren!\nNote 1,3"},
      {PathGroup::B, 28,
       "Du hast 28 Sekunden benötigt um 20 Ziffern zu finden.\nBitte weiter üben.\n"
       "Deine Leistung ist schlecht.\nTrainiere und steigere dich!\nOhne Bewertung."},
      {PathGroup::B, 23,
       "Du hast 23 Sekunden benötigt um 20 Ziffern zu finden.\nDeine Leistung ist "
       "durchschnittlich.\nTrainiere weiter und steigere dich!\nNote 4"},
      {PathGroup::B, 8,
       "Du hast 8 Sekunden benötigt um 20 Ziffern zu finden.\nDeine Leistung ist sehr gut.\n"
       "Du kannst dich durch Training noch weiter steigern!\nNote 1,3"},
      {PathGroup::C, 36,
       "Du hast 36 Sekunden benötigt um 28 Ziffern zu finden.\nDeine Leistung ist schlecht.\n"
       "Bitte weiter üben.\nTrainiere weiter und steigere dich!\nOhne Bewertung."},
      {PathGroup::C, 21,
       "Du hast 21 Sekunden benötigt um 28 Ziffern zu finden.\nDeine Leistung ist gut.\n"
       "Trainiere weiter und steigere dich noch mehr!\nNote 2"},
      {PathGroup::D, 37,
       "Du hast 37 Sekunden benötigt um 26 Ziffern zu finden.\nDeine Leistung ist schlecht.\n"
       "Bitte weiter üben.\nOhne Bewertung."},
      {PathGroup::D, 31,
       "Du hast 31 Sekunden benötigt um 26 Ziffern zu finden.\nDeine Leistung ist schlecht.\n"
       "Trainiere weiter und steigere dich!\nNote 4."},
      {PathGroup::D, 0,
       "Du hast 0 Sekunden benötigt um 26 Ziffern zu finden.\nDeine Leistung ist spitze.\n"
       "Note 1"},
  };
  // Each message is checked whole, so wording, line order and line count all count.
  for (const WordingCase& wording : kCases) {
    SCOPED_TRACE(testing::Message()
                 << "table " << static_cast<int>(wording.table) << " count " << wording.ticks);
    // Each table builds its own message from the count alone.
    EXPECT_EQ(PathGradeTable::of(wording.table).message(wording.ticks), wording.message);
  }
}
