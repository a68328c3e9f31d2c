// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of what a recorded round is: each exercise's family and figure rule, which rounds can be
// recorded, and how typed players' names are kept.
#include "round_record.h"

#include <gtest/gtest.h>

#include "history_test_support.h"
#include "player_name.h"

// The mapping from caption to figure rule is checked three ways: a fixed table of captions with
// their family, better direction and unit; every caption the catalogue lists must have a rule; and
// near-miss captions must have none.
TEST(RoundRecordTest, EveryMenuExerciseHasItsFamilysFigureRule) {
  struct FamilyCase {
    const char* exercise;
    ExerciseFamily family;
    Better better;
    std::string_view unit;
  };
  // clang-format off
  const FamilyCase cases[] = {
      {"Zahlenstraße 1",        ExerciseFamily::path,       Better::lower,  "Sekunden"},
      {"Buchstabenstraße 3",    ExerciseFamily::path,       Better::lower,  "Sekunden"},
      {"Rechenübung 2",         ExerciseFamily::arithmetic, Better::higher, "Punkte von 15"},
      {"Memory 4",              ExerciseFamily::memory,     Better::lower,  "Fehlversuche"},
      {"Merkfähigkeitsübung 1", ExerciseFamily::words,      Better::higher, "richtig"},
  };
  // clang-format on
  for (const FamilyCase& c : cases) {
    SCOPED_TRACE(c.exercise);
    const std::optional<FamilyFigure> figure = family_figure_of(c.exercise);
    ASSERT_TRUE(figure.has_value());
    EXPECT_EQ(figure->family, c.family);
    EXPECT_EQ(figure->better, c.better);
    EXPECT_EQ(figure->unit, c.unit);
  }
  for (const ExerciseEntry& entry : ExerciseCatalogue::all_entries()) {
    EXPECT_TRUE(family_figure_of(entry.caption).has_value()) << entry.caption;
  }
  // The caption must match exactly. "ss" for "ß", a lower-case "memory", a variant beyond the
  // menu's or a missing number each give no rule.
  for (const char* other : {"", "Zahlenstrasse 1", "memory 1", "Memory 5", "Rechenübung"}) {
    EXPECT_FALSE(family_figure_of(other).has_value()) << other;
  }
}

TEST(RoundRecordTest, RecordsOnlyWholeRoundsOfMenuExercises) {
  struct RecordableCase {
    const char* round;
    RoundRecord record;
    bool recordable;
  };
  // `with` takes the round by value and returns the changed copy. Each case alters only its own
  // copy, so `path` and `words` stay as built for the cases after it.
  const auto with = [](RoundRecord round, auto change) {
    change(round);
    return round;
  };
  const RoundRecord path = path_round(kMondayMorning, "Anna", 12);
  // The words round's numbers are right, wrong and shown in that order. The later cases bear this
  // out: a figure of 10 exceeds the 9 shown, and 10 wrong exceeds 9 shown.
  const RoundRecord words = words_round(kMondayMorning, "Anna", 7, 2, 9);
  // The cases fix the limits. Path figures and durations may reach 86400 but not 86401. Arithmetic
  // points stop at 15, failures at 86400, and a list holds at most 15 words. An offset of 1200
  // minutes is refused. The grade must be one the family's window shows. An empty round id is
  // accepted, while an upper-case or non-UUID id is not.
  const RecordableCase cases[] = {
      {"path round", path, true},
      {"arithmetic round", arithmetic_round(kMondayMorning, "Anna", 15), true},
      {"memory round without failures", memory_round(kMondayMorning, "Anna", 0), true},
      {"words round", words, true},
      {"words round all right", words_round(kMondayMorning, "Anna", 9, 0, 9), true},
      {"exercise not in the menu", with(path, [](auto& r) { r.exercise = "Zahlenstraße 9"; }),
       false},
      {"no player", with(path, [](auto& r) { r.player = " \t"; }), false},
      {"negative figure", with(path, [](auto& r) { r.figure = -1; }), false},
      {"path without grade", with(path, [](auto& r) { r.grade.reset(); }), false},
      {"path with word figures",
       with(path,
            [](auto& r) {
              // WordTally holds wrong then shown, as round_from in the CSV test builds it. A path
              // round with any tally is refused.
              r.words = WordTally{0, 9};
            }),
       false},
      {"words with a grade", with(words, [](auto& r) { r.grade = "Note 1"; }), false},
      {"words without tally", with(words, [](auto& r) { r.words.reset(); }), false},
      {"more right than shown", with(words, [](auto& r) { r.figure = 10; }), false},
      {"negative wrong entries", with(words, [](auto& r) { r.words->wrong = -1; }), false},
      {"offset beyond 18 h", with(path, [](auto& r) { r.played_at.utc_offset_minutes = 1200; }),
       false},
      {"the least of every offset and time",
       with(path,
            [](auto& r) {
              // The least and the most values of both the instant and the offset must be refused.
              r.played_at = {INT64_MIN, INT32_MIN};
            }),
       false},
      {"the most of every offset and time",
       with(path,
            [](auto& r) {
              r.played_at = {INT64_MAX, INT32_MAX};
            }),
       false},
      {"a path round of a day", with(path, [](auto& r) { r.figure = 86400; }), true},
      {"a path round beyond a day", with(path, [](auto& r) { r.figure = 86401; }), false},
      {"points beyond the tasks", arithmetic_round(kMondayMorning, "Anna", 16), false},
      {"more failures than a day's seconds", memory_round(kMondayMorning, "Anna", 86401), false},
      {"more words than a list holds", words_round(kMondayMorning, "Anna", 7, 2, 16), false},
      {"more wrong entries than words", words_round(kMondayMorning, "Anna", 7, 10, 9), false},
      {"a grade no window shows", with(path, [](auto& r) { r.grade = "Note 9"; }), false},
      {"another family's grade", arithmetic_round(kMondayMorning, "Anna", 15), true},
      {"the path's grade for the arithmetic",
       with(arithmetic_round(kMondayMorning, "Anna", 15), [](auto& r) { r.grade = "Note 1,3"; }),
       false},
      {"the memory's grade", memory_round(kMondayMorning, "Anna", 0), true},
      {"played for a day", with(path, [](auto& r) { r.duration_seconds = 86400; }), true},
      {"played for no time", with(path, [](auto& r) { r.duration_seconds = 0; }), true},
      {"played for longer than a day", with(path, [](auto& r) { r.duration_seconds = 86401; }),
       false},
      {"played for a negative time", with(path, [](auto& r) { r.duration_seconds = -1; }), false},
      {"without an id", with(path, [](auto& r) { r.round_id.clear(); }), true},
      {"an id in capitals",
       with(path, [](auto& r) { r.round_id = "1B4E28BA-2FA1-41D2-883F-0016D3CCA427"; }), false},
      {"an id of another form", with(path, [](auto& r) { r.round_id = "round 7"; }), false},
  };
  // The round's label is streamed because the loop has no SCOPED_TRACE.
  for (const RecordableCase& c : cases) {
    EXPECT_EQ(is_recordable(c.record), c.recordable) << c.round;
  }
}

// player_name_from trims blanks at both ends and keeps inner blanks and non-ASCII letters. It
// gives no name when nothing remains.
TEST(RoundRecordTest, KeepsTypedNamesWithoutTheBlanksAroundThem) {
  struct NameCase {
    const char* typed;
    std::optional<std::string> kept;
  };
  const NameCase cases[] = {
      {"Anna", "Anna"},
      {"  Anna ", "Anna"},
      {"\tJan Ole\r\n", "Jan Ole"},
      {"Jan  Ole", "Jan  Ole"},
      {"Jörg", "Jörg"},
      {"", std::nullopt},
      {" \t\r\n\v\f", std::nullopt},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(player_name_from(c.typed), c.kept) << '"' << c.typed << '"';
  }
}
