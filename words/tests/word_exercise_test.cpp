// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the word retention round: variant, list choice, presentation, judging and texts.
#include "word_exercise.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "word_lists.h"

namespace {

// An exercise with variant `variant` whose round on group `group` has shown every word.
class PresentedRound : public testing::Test {
 protected:
  // select_variant must come before start_round, because start_round reads the level from the
  // stored variant text. The loop then drains next_word, so shown_ ends up holding the whole list
  // in order and shown() equals its length.
  void present(std::string_view variant, int group) {
    exercise_.select_variant(variant);
    exercise_.start_round(group, "500");
    while (const auto word = exercise_.next_word()) shown_.emplace_back(*word);
  }

  // Every entry goes through judge_entry, so the round-over check runs after each one, ignored
  // entries included.
  EntryJudgement enter(std::string_view entry) { return exercise_.judge_entry(entry); }

  WordExercise exercise_;
  // The words are copied as std::string, so the test can compare them with plain string literals.
  std::vector<std::string> shown_;
};

// These three judgements have round_over false; they only match while right plus wrong is still
// below the number of words shown.
constexpr EntryJudgement kRight{EntryResult::right, false};
constexpr EntryJudgement kWrong{EntryResult::wrong, false};
constexpr EntryJudgement kIgnored{EntryResult::ignored, false};

}  // namespace

// Each text "1" to "3" finds its row in kWordVariants by exact comparison, and that row's title
// and subtitle come back.
TEST(WordExerciseVariant, KnownTextsGiveTheirHeadings) {
  struct Case {
    std::string_view text, title, subtitle;
  };
  constexpr Case kCases[] = {
      {"1", "Merkfähigkeitsübung 1", "10 Wörter- Bewertung nach Korrektheit"},
      {"2", "Merkfähigkeitsübung 2", "15 Wörter- Bewertung nach Korrektheit"},
      {"3", "Merkfähigkeitsübung 3", "15 schwierige Wörter- Bewertung nach Korrektheit"},
  };
  for (const Case& expected : kCases) {
    SCOPED_TRACE(expected.text);
    WordExercise exercise;
    const auto headings = exercise.select_variant(expected.text);
    ASSERT_TRUE(headings.has_value());
    EXPECT_EQ(headings->title, expected.title);
    EXPECT_EQ(headings->subtitle, expected.subtitle);
  }
}

// None of these texts equals a variant exactly: " 1" and "1 " are not trimmed, and "11" is not
// matched by prefix. variant_text() still keeps each one verbatim.
TEST(WordExerciseVariant, OtherTextsGiveNoneButAreStored) {
  for (const std::string_view text : {"", "0", "4", " 1", "1 ", "11", "\n"}) {
    SCOPED_TRACE(testing::Message() << '"' << text << '"');
    WordExercise exercise;
    EXPECT_FALSE(exercise.select_variant(text).has_value());
    EXPECT_EQ(exercise.variant_text(), text);
  }
}

// Variant "3" is level 3 (row index 2 plus 1), so group 4 gives list {4, 3}. Switching to "1" and
// group 5 gives list {5, 1}, and shown drops from 1 back to 0 because start_round resets it.
TEST(WordExerciseStart, ChoosesTheListOfTheGroupAtTheVariantsLevel) {
  WordExercise exercise;
  exercise.select_variant("3");
  exercise.start_round(4, "Tempo");
  EXPECT_TRUE(exercise.list().starts_with("pflegen\nhamburg\neuropa\n")) << exercise.list();
  EXPECT_TRUE(exercise.list().ends_with("\nfauchen\nkratzen")) << exercise.list();
  EXPECT_EQ(exercise.next_word(), "pflegen");
  exercise.select_variant("1");
  exercise.start_round(5, "Tempo");
  EXPECT_TRUE(exercise.list().starts_with("telefon\nsirene\n")) << exercise.list();
  EXPECT_EQ(exercise.shown(), 0);
}

// Each case leaves the list empty: without a variant level() finds no row, group 0 has no
// WordLists row, and "4" is no variant. words_of("") then gives no words, so next_word has nothing
// to return.
TEST(WordExerciseStart, ChoosesNoListWithoutGroupOrLevel) {
  struct Case {
    const char* name;
    std::optional<std::string_view> variant;
    int group;
  };
  const Case cases[] = {
      {"no variant yet", std::nullopt, 1},
      {"counter still 0", "1", 0},
      {"unknown variant", "4", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WordExercise exercise;
    if (c.variant) exercise.select_variant(*c.variant);
    exercise.start_round(c.group, "1000");
    EXPECT_TRUE(exercise.list().empty());
    EXPECT_FALSE(exercise.next_word().has_value());
    EXPECT_EQ(exercise.shown(), 0);
  }
}

// "1000" is read as a number. "Tempo" is the prompt, which maps to the default interval, expected
// here to be 5000. A second start_round replaces the earlier tempo.
TEST(WordExerciseStart, SetsTheTempoFromTheDropDownText) {
  WordExercise exercise;
  exercise.select_variant("1");
  exercise.start_round(1, "1000");
  EXPECT_EQ(exercise.tempo_ms(), 1000);
  exercise.start_round(1, "Tempo");
  EXPECT_EQ(exercise.tempo_ms(), 5000);
}

// List {1, 1} has 10 words. Once shown_ is 10, the index is at or past words_.size(), so further
// calls return none and do not count.
TEST_F(PresentedRound, PresentsTheWordsInOrderThenKeepsReportingTheEnd) {
  present("1", 1);
  EXPECT_EQ(shown_, (std::vector<std::string>{"auto", "vogel", "sicherung", "hof", "fahrrad",
                                              "baum", "hund", "stempel", "balkon", "laub"}));
  EXPECT_EQ(exercise_.shown(), 10);
  EXPECT_FALSE(exercise_.next_word().has_value());
  EXPECT_EQ(exercise_.shown(), 10);
}

// List {4, 1} begins rot, wand, laterne. A line counts only when it equals words_[shown_]: after
// "rot", an empty line or "laterne" differs from "wand", so presentation stops with shown at 1.
TEST(WordExercisePresentation, TakesEachWordFromTheLineTheWindowReads) {
  struct Case {
    const char* name;
    std::vector<std::string_view> lines;  // read by the window, one per step
    std::vector<std::string_view> words;  // shown, in order
  };
  const Case cases[] = {
      {"every line of the list", {"rot", "wand", "laterne"}, {"rot", "wand", "laterne"}},
      {"an empty line ends it", {"rot", "", "laterne"}, {"rot"}},
      {"a line that is not the list's next word ends it", {"rot", "laterne"}, {"rot"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WordExercise exercise;
    exercise.select_variant("1");
    exercise.start_round(4, "500");
    std::vector<std::string_view> words;
    for (const std::string_view line : c.lines) {
      const auto word = exercise.next_word_from(line);
      if (!word) break;
      EXPECT_EQ(*word, line);
      words.push_back(*word);
    }
    EXPECT_EQ(words, c.words);
    EXPECT_EQ(exercise.shown(), static_cast<int>(c.words.size()));
  }
}

// List {5, 1} has 9 words. After all of them, index 9 is past the end, so "" and even the first
// word "telefon" are refused and shown stays 9. Starting group 0 gives no list, and shown is reset
// to 0.
TEST(WordExercisePresentation, LinesPastTheListOrWithoutAListEndIt) {
  WordExercise exercise;
  exercise.select_variant("1");
  exercise.start_round(5, "500");
  for (const std::string_view word : words_of(word_list_text(5, 1))) {
    ASSERT_TRUE(exercise.next_word_from(word).has_value());
  }
  EXPECT_FALSE(exercise.next_word_from("").has_value());
  EXPECT_FALSE(exercise.next_word_from("telefon").has_value());
  EXPECT_EQ(exercise.shown(), 9);

  exercise.start_round(0, "500");
  EXPECT_FALSE(exercise.next_word_from("").has_value());
  EXPECT_EQ(exercise.shown(), 0);
}

// Only exact byte equality with a shown word counts as right. A word already in named_ is ignored,
// and an empty entry is ignored before any lookup.
TEST_F(PresentedRound, JudgesEachEntryExactlyAsTyped) {
  present("1", 1);
  struct Case {
    std::string_view entry;
    EntryJudgement expected;
  };
  constexpr Case kCases[] = {
      {"auto", kRight},       // shown, first time
      {"auto", kIgnored},     // already named
      {"auto ", kWrong},      // a trailing blank is not trimmed
      {"Auto", kWrong},       // case counts
      {"sonne", kWrong},      // a word of another list
      {"", kIgnored},         // nothing typed
      {"vogel hof", kWrong},  // two words are one entry
      {"vogel", kRight},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << '"' << c.entry << '"');
    EXPECT_EQ(enter(c.entry), c.expected);
  }
  // That leaves 2 right and 4 wrong, because the two ignored entries changed no count. Since 2 + 4
  // = 6 is below the 10 shown, the round goes on.
  EXPECT_EQ(exercise_.right(), 2);
  EXPECT_EQ(exercise_.wrong(), 4);
  EXPECT_EQ(exercise_.named(), (std::vector<std::string_view>{"auto", "vogel"}));
  EXPECT_EQ(exercise_.score_text(), "Richtig 2  Falsch 4");
}

// List {2, 1} holds "schlüssel" in UTF-8, so "schlussel" differs byte for byte and counts as
// wrong.
TEST_F(PresentedRound, UmlautsAreNotFolded) {
  present("1", 2);
  EXPECT_EQ(enter("schlussel").result, EntryResult::wrong);
  EXPECT_EQ(enter("schlüssel").result, EntryResult::right);
}

// The second "schiff" is already in named_, so it is ignored and neither count moves.
TEST_F(PresentedRound, ARepeatedWordLeavesTheScoreAsItWas) {
  present("2", 3);
  enter("schiff");
  const std::string score = exercise_.score_text();
  EXPECT_EQ(enter("schiff"), kIgnored);
  EXPECT_EQ(exercise_.score_text(), score);
  EXPECT_EQ(score, "Richtig 1  Falsch 0");
}

// List {5, 1} has 9 words. After 8 right, 8 < 9 and the round goes on; the ninth makes 9 >= 9, so
// it ends. result_text reports shown_, 9, as the total.
TEST_F(PresentedRound, NamingAllNineWordsOfGroupFiveLevelOneEndsTheRound) {
  present("1", 5);
  ASSERT_EQ(shown_.size(), 9u);
  for (std::size_t i = 0; i + 1 < shown_.size(); ++i) EXPECT_EQ(enter(shown_[i]), kRight);
  EXPECT_EQ(enter(shown_.back()), (EntryJudgement{EntryResult::right, true}));
  EXPECT_TRUE(exercise_.round_over());
  EXPECT_EQ(exercise_.result_text(),
            "Du hast 9 Objekte von 9 gewusst.\nDu hast 0 falsche Eingaben gemacht.");
}

// List {5, 2} holds only 14 words, and the round counts exactly those shown.
TEST_F(PresentedRound, GroupFiveLevelTwoShowsFourteenWords) {
  present("2", 5);
  EXPECT_EQ(exercise_.shown(), 14);
  EXPECT_EQ(shown_.back(), "nest");
}

// "sonne" is not in list {1, 1}, so each entry counts as wrong. The tenth gives 0 + 10 >= 10
// shown, which ends the round.
TEST_F(PresentedRound, TenWrongEntriesEndARoundOfTenWords) {
  present("1", 1);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(enter("sonne"), kWrong);
  EXPECT_EQ(enter("sonne"), (EntryJudgement{EntryResult::wrong, true}));
  EXPECT_EQ(exercise_.result_text(),
            "Du hast 0 Objekte von 10 gewusst.\nDu hast 10 falsche Eingaben gemacht.");
}

// 7 right plus 7 wrong is 14 of 15. The empty entry and the repeat are ignored and leave it at 14,
// so the next "x" makes 15 and ends the round.
TEST_F(PresentedRound, MixedEntriesEndTheRoundWhenRightPlusWrongReachesTheWordsShown) {
  present("3", 2);  // 15 words
  for (int i = 0; i < 7; ++i) enter(shown_[i]);
  for (int i = 0; i < 7; ++i) enter("x");
  EXPECT_EQ(enter(""), kIgnored);  // an empty entry does not bring the end nearer
  EXPECT_EQ(enter(shown_[0]), kIgnored);
  EXPECT_FALSE(exercise_.round_over());
  EXPECT_EQ(enter("x"), (EntryJudgement{EntryResult::wrong, true}));
  EXPECT_EQ(exercise_.result_text(),
            "Du hast 7 Objekte von 15 gewusst.\nDu hast 8 falsche Eingaben gemacht.");
}

// Once round_over is set, judge_entry returns ignored with round_over true before counting
// anything, so counts and texts stay frozen.
TEST_F(PresentedRound, EntriesAfterTheRoundIsOverChangeNothing) {
  present("1", 5);
  for (const std::string& word : shown_) enter(word);
  ASSERT_TRUE(exercise_.round_over());
  const std::string result = exercise_.result_text();
  for (const std::string_view entry : {"x", "telefon", ""}) {
    SCOPED_TRACE(testing::Message() << '"' << entry << '"');
    EXPECT_EQ(enter(entry), (EntryJudgement{EntryResult::ignored, true}));
  }
  EXPECT_EQ(exercise_.right(), 9);
  EXPECT_EQ(exercise_.wrong(), 0);
  EXPECT_EQ(exercise_.result_text(), result);
  EXPECT_EQ(exercise_.score_text(), "Richtig 9  Falsch 0");
}

// Group 0 has no list, so shown is 0, and right plus wrong >= 0 holds after any entry. "auto"
// counts as wrong because it is searched among zero shown words.
TEST(WordExerciseRound, WithoutAListTheFirstEntryEndsTheRound) {
  for (const auto& [entry, expected] : {std::pair{std::string_view{""}, EntryResult::ignored},
                                        std::pair{std::string_view{"auto"}, EntryResult::wrong}}) {
    SCOPED_TRACE(testing::Message() << '"' << entry << '"');
    WordExercise exercise;
    exercise.select_variant("1");
    exercise.start_round(0, "Tempo");
    EXPECT_FALSE(exercise.next_word().has_value());
    EXPECT_EQ(exercise.judge_entry(entry), (EntryJudgement{expected, true}));
  }
}

TEST_F(PresentedRound, ANewRoundClearsTheCounts) {
  present("1", 1);
  enter("auto");
  enter("x");
  // The stored variant "1" carries over, so the same list is chosen again while every count and
  // the named words are cleared.
  exercise_.start_round(1, "500");
  EXPECT_EQ(exercise_.shown(), 0);
  EXPECT_EQ(exercise_.right(), 0);
  EXPECT_EQ(exercise_.wrong(), 0);
  EXPECT_TRUE(exercise_.named().empty());
  EXPECT_FALSE(exercise_.round_over());
  EXPECT_EQ(exercise_.score_text(), "Richtig 0  Falsch 0");
}
