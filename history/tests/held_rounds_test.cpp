// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the lines of the file of rounds held beside the record: each round reads back as it
// was, whatever its texts hold, and a line that is not whole tells of no round.
#include "held_rounds.h"

#include <gtest/gtest.h>

#include "history_test_support.h"

TEST(HeldRoundsTest, EachRoundReadsBackFromItsLineAsItWas) {
  RoundRecord timed = memory_round({1717394400, -210}, "Jan", 14, "Memory 3");
  timed.duration_seconds = 0;
  RoundRecord awkward = path_round(kMondayMorning, "Ann\ta\\N\nB\rc\\", 12);
  awkward.grade = "\\N";
  const RoundRecord rounds[] = {
      awkward,
      timed,
      words_round(later(kMondayMorning, 60), "Éva", 7, 2, 9),
      arithmetic_round({-62135596800, 0}, "Spieler 1", 15),
  };
  for (const RoundRecord& round : rounds) {
    const std::string line = held_round_line(round);
    SCOPED_TRACE(line);
    ASSERT_EQ(line.back(), '\n');
    EXPECT_EQ(line.find('\n'), line.size() - 1);
    EXPECT_EQ(held_round_of_line(std::string_view(line).substr(0, line.size() - 1)), round);
  }
}

TEST(HeldRoundsTest, ALineThatIsNotWholeTellsOfNoRound) {
  const std::string line = held_round_line(words_round(kMondayMorning, "Anna", 7, 2, 9));
  const std::string whole = line.substr(0, line.size() - 1);
  const std::string cases[] = {
      "",
      whole.substr(0, whole.size() / 2),
      "2" + whole.substr(1),                                         // a later format
      whole + "\t",                                                  // a field too many
      whole.substr(0, whole.rfind('\t')),                            // a field too few
      "1\tid\t17173944x0\t120\tAnna\tMemory 1\t3\t\t\tNote 1\t",     // no number
      "1\tid\t1717394400\t120\tAn\\xna\tMemory 1\t3\t\t\tNote 1\t",  // no escape we write
      "1\tid\t1717394400\t120\tAnna\tMemory 1\t3\t2\t\tNote 1\t",    // wrong entries without words
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(held_round_of_line(text), std::nullopt);
  }
}
