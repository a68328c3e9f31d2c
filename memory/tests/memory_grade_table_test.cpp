// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the two grade tables: every band edge and the full messages.
#include "memory_grade_table.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// One band-edge check: the table, a letter for trace messages, the count and the expected last
// line.
struct GradeCase {
  const MemoryGradeTable* table;
  char table_name;
  int failed_attempts;
  std::string_view last_line;
};

// Both ends of every band. Table A has 0-10, 11-15, 16-20 and 21-25, then no grade from 26. Table
// B shifts each band up by 3, to 0-13 up to 24-28, then no grade from 29. A count of 500 checks
// far past the last band.
constexpr GradeCase kBandEdges[] = {
    {&kMemoryGradeTableA, 'A', 0, "Note 1"},
    {&kMemoryGradeTableA, 'A', 10, "Note 1"},
    {&kMemoryGradeTableA, 'A', 11, "Note 2"},
    {&kMemoryGradeTableA, 'A', 15, "Note 2"},
    {&kMemoryGradeTableA, 'A', 16, "Note 3"},
    {&kMemoryGradeTableA, 'A', 20, "Note 3"},
    {&kMemoryGradeTableA, 'A', 21, "Note 4"},
    {&kMemoryGradeTableA, 'A', 25, "Note 4"},
    {&kMemoryGradeTableA, 'A', 26, "Ohne Bewertung"},
    {&kMemoryGradeTableA, 'A', 500, "Ohne Bewertung"},
    {&kMemoryGradeTableB, 'B', 0, "Note 1"},
    {&kMemoryGradeTableB, 'B', 13, "Note 1"},
    {&kMemoryGradeTableB, 'B', 14, "Note 2"},
    {&kMemoryGradeTableB, 'B', 18, "Note 2"},
    {&kMemoryGradeTableB, 'B', 19, "Note 3"},
    {&kMemoryGradeTableB, 'B', 23, "Note 3"},
    {&kMemoryGradeTableB, 'B', 24, "Note 4"},
    {&kMemoryGradeTableB, 'B', 28, "Note 4"},
    {&kMemoryGradeTableB, 'B', 29, "Ohne Bewertung"},
    {&kMemoryGradeTableB, 'B', 500, "Ohne Bewertung"},
};

}  // namespace

// For each edge, the message must end with a newline plus the grade line, and grade_for must
// return that same line. The count must appear in decimal on its own line.
TEST(MemoryGradeTableTest, EachBandEdgeGivesItsGradeAndTheCount) {
  for (const GradeCase& grade : kBandEdges) {
    SCOPED_TRACE(testing::Message() << "table " << grade.table_name << ", " << grade.failed_attempts
                                    << " failed attempts");
    const std::string message = grade.table->message_for(grade.failed_attempts);
    EXPECT_TRUE(message.ends_with("\n" + std::string(grade.last_line))) << message;
    // The grade alone, as the progress record keeps it.
    EXPECT_EQ(grade.table->grade_for(grade.failed_attempts), grade.last_line);
    EXPECT_NE(
        message.find("\nDu hattest " + std::to_string(grade.failed_attempts) + " Fehlversuche.\n"),
        std::string::npos)
        << message;
  }
}

// Whole messages are checked. Note 1 and 2 have four lines, Note 3 and 4 add one line of
// encouragement, and "Ohne Bewertung" adds a longer one. 123 checks a three-digit count.
TEST(MemoryGradeTableTest, MessagesReadAsWrittenWithTheCountInDecimal) {
  struct FullCase {
    const MemoryGradeTable* table;
    int failed_attempts;
    std::string_view message;
  };
  constexpr FullCase kCases[] = {
      {&kMemoryGradeTableA, 0,
       "Gratulation:\nDu hattest 0 Fehlversuche.\nDas ist ein sehr gutes Ergebnis.\nNote 1"},
      {&kMemoryGradeTableB, 0,
       "Gratulation:\nDu hattest 0 Fehlversuche.\nDas ist ein sehr gutes Ergebnis.\nNote 1"},
      {&kMemoryGradeTableB, 14,
       "Gratulation:\nDu hattest 14 Fehlversuche.\nDas ist ein gutes Ergebnis.\nNote 2"},
      {&kMemoryGradeTableA, 16,
       "Gratulation du hast es geschafft:\nDu hattest 16 Fehlversuche.\nDas ist ein "
       "durchschnittliches Ergebnis.\nImmer fleißig weiter üben.\nNote 3"},
      {&kMemoryGradeTableB, 28,
       "Gratulation du hast es geschafft:\nDu hattest 28 Fehlversuche.\nDas ist ein "
       "durchschnittliches Ergebnis.\nImmer fleißig weiter üben.\nNote 4"},
      {&kMemoryGradeTableA, 123,
       "Gratulation du hast es geschafft:\nDu hattest 123 Fehlversuche.\nDas ist noch ein "
       "schlechtes Ergebnis.\nImmer fleißig weiter üben, es wird schon besser.\nOhne Bewertung"},
  };
  for (const FullCase& grade : kCases) {
    SCOPED_TRACE(grade.failed_attempts);
    EXPECT_EQ(grade.table->message_for(grade.failed_attempts), grade.message);
  }
}
