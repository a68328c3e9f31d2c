// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the progress record on a sound file: recording and reading rounds back, the
// players, the progress window's queries and the export.
#include "history_store.h"

#include <gtest/gtest.h>

#include <regex>

#include "history_schema.h"
#include "history_test_support.h"
#include "rounds_csv.h"

namespace {

// Adds to the shared fixture a fixed `now`, 100 days after kMondayMorning, and a helper that
// places rounds a number of days before it, so period queries do not depend on the real clock.
class HistoryStoreTest : public HistoryTest {
 protected:
  // Multiplies fractional days by kSecondsPerDay and truncates the product toward zero. A negative
  // count gives a time after `now`: -0.5 lands half a day ahead, as the wrong-clock test uses.
  LocalTime days_before_now(double days) const {
    return later(now, -static_cast<std::int64_t>(days * kSecondsPerDay));
  }

  LocalTime now = later(kMondayMorning, 100 * kSecondsPerDay);
};

}  // namespace

// One round of each family is recorded, and each must come back field for field, in recording
// order, both from the store that wrote it and from a fresh store on the same file. The memory
// round's offset of -210 minutes is not a whole number of hours.
TEST_F(HistoryStoreTest, ReadsBackEveryFamilysRoundAsRecorded) {
  const std::vector<RoundRecord> rounds = {
      path_round(kMondayMorning, "Spieler 1", 12, "Buchstabenstraße 2"),
      arithmetic_round(later(kMondayMorning, 60), "Spieler 1", 13, "Rechenübung 2"),
      memory_round({kMondayMorning.utc_seconds + 120, -210}, "Spieler 1", 0, "Memory 3"),
      words_round(later(kMondayMorning, 180), "Spieler 1", 7, 2, 9, "Merkfähigkeitsübung 3"),
  };
  {
    // The store lives in its own scope, so it is gone before the file is reopened; the second read
    // then shows what the file holds rather than the first store's memory.
    HistoryStore store(file, kMondayMorning);
    for (const RoundRecord& round : rounds) EXPECT_EQ(store.record(round), RecordOutcome::written);
    EXPECT_EQ(store.all_rounds(), rounds);
    EXPECT_TRUE(store.problems().empty());
  }
  HistoryStore reopened(file, kMondayMorning);
  EXPECT_EQ(reopened.all_rounds(), rounds);
  // Exactly four rows: reading back and reopening add nothing.
  EXPECT_EQ(count_rows(file), 4);
  EXPECT_EQ(integrity_check(file), "ok");
}

// Records the id-less round twice and the round with an id twice. Both id-less copies are kept,
// because each gets a fresh id. The second copy of the round with an id is still reported as
// written, yet it adds no row.
TEST_F(HistoryStoreTest, GivesEachRoundAnIdOfItsOwnAndKeepsARoundRecordedTwiceOnce) {
  HistoryStore store(file, kMondayMorning);
  RoundRecord without_id = path_round(kMondayMorning, "Anna", 12);
  // An empty id is what makes record() generate one.
  without_id.round_id.clear();
  const RoundRecord with_id = path_round(later(kMondayMorning, 60), "Anna", 11);
  for (const RoundRecord& round : {without_id, with_id, with_id, without_id}) {
    EXPECT_EQ(store.record(round), RecordOutcome::written);
  }

  // In the order played: the round without an id twice, each time given another, then the other.
  const std::vector<RoundRecord> rounds = store.all_rounds();
  // Three rows: the two id-less copies, which share kMondayMorning and so come first, and one copy
  // of the round played 60 seconds later.
  ASSERT_EQ(rounds.size(), 3u);
  // Lower-case hex in the 8-4-4-4-12 layout, with 4 as the version digit and 8, 9, a or b as the
  // variant digit.
  const std::regex version_4("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  EXPECT_TRUE(std::regex_match(rounds[0].round_id, version_4)) << rounds[0].round_id;
  EXPECT_NE(rounds[1].round_id, rounds[0].round_id);
  // The round given an id comes back unchanged, keeping that id.
  EXPECT_EQ(rounds[2], with_id);
  // Counted in its day's tally once.
  EXPECT_EQ(query_rows(file, "SELECT rounds FROM day_tallies"), std::vector<std::string>{"3"});
}

// Only the first round gets a duration; the second keeps whatever the helper sets. Both must
// survive the round trip as they were.
TEST_F(HistoryStoreTest, KeepsHowLongEachRoundWasPlayedWhereThatIsKnown) {
  HistoryStore store(file, kMondayMorning);
  RoundRecord timed = memory_round(kMondayMorning, "Anna", 4);
  timed.duration_seconds = 95;
  const RoundRecord untimed = memory_round(later(kMondayMorning, 100), "Anna", 2);
  store.record(timed);
  store.record(untimed);
  EXPECT_EQ(store.all_rounds(), (std::vector<RoundRecord>{timed, untimed}));
  // A fresh store on the same file gives the same result, so a known duration, and the lack of
  // one, are both stored rather than only held in memory.
  EXPECT_EQ(HistoryStore(file, kMondayMorning).all_rounds(),
            (std::vector<RoundRecord>{timed, untimed}));
}

// Rounds are tallied per player, local day and exercise. Each tally keeps the count, the best
// figure, how many rounds were timed and their total seconds.
TEST_F(HistoryStoreTest, TalliesEachRoundInItsLocalDayAsItIsRecorded) {
  HistoryStore store(file, kMondayMorning);
  // Takes the round by value and returns the copy with its duration set, so the helpers' rounds
  // stay untouched.
  const auto timed = [](RoundRecord round, int seconds) {
    round.duration_seconds = seconds;
    return round;
  };
  // Monday 2024-06-03 is day 19877; 23:30 UTC on Sunday is already Monday in Berlin.
  const LocalTime sunday_night_utc{1717371000, 0};
  // The same instant with a +120 minute offset. The day is counted from local seconds: 1717371000
  // / 86400 gives day 19876, while (1717371000 + 7200) / 86400 gives day 19877.
  const LocalTime monday_in_berlin_already{1717371000, 120};
  // Expected tallies for Anna's Zahlenstraße on Monday: figures 12, 9 and 14 make 3 rounds, best 9
  // (the lowest), and 2 timed rounds of 30 + 45 = 75 seconds. Her Rechenübung rounds 11 and 14
  // give best 14 (the highest) and 190 seconds. The Sunday-night round stands alone on day 19876.
  for (const RoundRecord& round : {
           timed(path_round(kMondayMorning, "Anna", 12), 30),
           path_round(later(kMondayMorning, 60), "Anna", 9),
           timed(path_round(monday_in_berlin_already, "Anna", 14), 45),
           path_round(sunday_night_utc, "Anna", 20),
           timed(arithmetic_round(kMondayMorning, "Anna", 11), 100),
           timed(arithmetic_round(later(kMondayMorning, 300), "Anna", 14), 90),
           words_round(kMondayMorning, "Jan", 7, 2, 9),
       }) {
    ASSERT_EQ(store.record(round), RecordOutcome::written);
  }
  EXPECT_EQ(query_rows(file,
                       "SELECT p.name, t.day, t.exercise, t.rounds, t.best_figure, t.timed_rounds,"
                       " t.seconds_played FROM day_tallies t JOIN players p ON p.id = t.player_id"
                       " ORDER BY p.name, t.day, t.exercise"),
            (std::vector<std::string>{
                "Anna|19876|Zahlenstraße 1|1|20|0|0", "Anna|19877|Rechenübung 1|2|14|2|190",
                "Anna|19877|Zahlenstraße 1|3|9|2|75", "Jan|19877|Merkfähigkeitsübung 1|1|7|0|0"}));
}

// Two valid rounds are written through the store, then six rows are inserted straight into the
// file. The store must skip and count each bad row. No bad row may reach the rounds, summaries,
// all_rounds or the export.
TEST_F(HistoryStoreTest, LeavesOutAndCountsEveryRowOutOfRangeAndNeverComputesWithIt) {
  const std::vector<RoundRecord> rounds = {
      path_round(days_before_now(2), "Anna", 12),
      words_round(days_before_now(1), "Anna", 7, 2, 9),
  };
  {
    HistoryStore store(file, kMondayMorning);
    for (const RoundRecord& round : rounds) ASSERT_EQ(store.record(round), RecordOutcome::written);
  }
  // Rows as a hand-edited or damaged file may hold them, each with one value out of range.
  const std::string row_of_anna =
      "INSERT INTO rounds(round_uuid, played_at, utc_offset, player_id, exercise, figure, wrong,"
      " shown, grade, duration_seconds) SELECT lower(hex(randomblob(16))), ";
  // Each row is given player_id 2, meant as Anna's. Had a row been accepted, it would show up in
  // her view. The first row puts played_at and the offset at the lowest signed 64-bit and 32-bit
  // values, so even reading its time must not be computed.
  const std::string out_of_range[] = {
      "-9223372036854775808, -2147483648, 2, 'Zahlenstraße 1', 3, NULL, NULL, 'Note 1', NULL",
      "1717394400, 120, 2, 'Rechenübung 1', 99, NULL, NULL, 'Note 1   Sehr gut', NULL",
      "1717394400, 120, 2, 'Zahlenstraße 1', 3, NULL, NULL, 'Note 9', NULL",
      "1717394400, 120, 2, 'Merkfähigkeitsübung 1', 3, 1, 99, NULL, NULL",
      "1717394400, 120, 2, 'Memory 1', 3, NULL, NULL, 'Note 1', 999999",
      "1717394400, 120, 2, 'Zahlenstraße 9', 3, NULL, NULL, 'Note 1', NULL",
  };
  for (const std::string& values : out_of_range) {
    // Each insert must succeed, so the rows are really in the file and only the store's reading
    // can keep them out.
    ASSERT_EQ(execute_sql(file, row_of_anna + values), "") << values;
  }

  HistoryStore store(file, kMondayMorning);
  const PeriodView view = store.period_view("Anna", Period::all, now);
  EXPECT_EQ(view.rounds, rounds);
  EXPECT_EQ(view.skipped_rows, 6);
  // Two summaries, one per valid round's exercise. The skipped rows add neither an exercise nor a
  // count.
  ASSERT_EQ(view.summaries.size(), 2u);
  EXPECT_EQ(view.summaries[0].rounds, 1);
  EXPECT_EQ(view.summaries[0].best, rounds[0]);
  EXPECT_EQ(store.all_rounds(), rounds);
  const fs::path exported = directory / "runden.csv";
  ASSERT_EQ(store.export_csv(exported), ExportOutcome::written);
  // The export is compared with the CSV of the valid rounds with their ids removed.
  EXPECT_EQ(file_bytes(exported), rounds_csv(without_ids(rounds)));
}

// "Zahlenstraße 7" is not an exercise the store accepts. The refusal must leave no row and no kept
// round behind.
TEST_F(HistoryStoreTest, RefusesARoundThatCannotBeRecordedAndKeepsNothingOfIt) {
  HistoryStore store(file, kMondayMorning);
  RoundRecord unknown = path_round(kMondayMorning, "Spieler 1", 12, "Zahlenstraße 7");
  EXPECT_EQ(store.record(unknown), RecordOutcome::refused);
  EXPECT_EQ(store.kept_rounds(), 0u);
  EXPECT_TRUE(store.all_rounds().empty());
}

// Leading and trailing spaces are trimmed before the player is looked up. An unknown player is
// created and appended after the default one.
TEST_F(HistoryStoreTest, RecordsForTheTrimmedNameAndAddsAPlayerUnknownToTheFile) {
  HistoryStore store(file, kMondayMorning);
  EXPECT_EQ(store.record(path_round(kMondayMorning, "  Anna ", 12)), RecordOutcome::written);
  EXPECT_EQ(store.players(), (std::vector<std::string>{"Spieler 1", "Anna"}));
  ASSERT_EQ(store.all_rounds().size(), 1u);
  EXPECT_EQ(store.all_rounds()[0].player, "Anna");
}

// A new file starts with only the default player, carries the schema version in SQLite's
// user_version, and uses write-ahead logging.
TEST_F(HistoryStoreTest, BeginsAWriteAheadLoggedFileWithTheDefaultPlayerOnly) {
  HistoryStore store(file, kMondayMorning);
  EXPECT_EQ(store.players(), std::vector<std::string>{std::string(kDefaultPlayerName)});
  EXPECT_EQ(count_rows(file, "players"), 1);
  EXPECT_EQ(user_version(file), kSchemaVersion);
  EXPECT_EQ(journal_mode(file), "wal");
}

// Each case states an operation, the outcome expected and the full player list afterwards.
// Together they show the rules. Names are trimmed, including tabs and line breaks, and compared
// without regard to case. Decomposed letters are stored composed and match their composed form.
// Control, line-separator and direction-override characters are refused, and so are 41-character
// names. Renaming to oneself, even in another case, succeeds. The last player cannot be removed.
TEST_F(HistoryStoreTest, ChangesPlayersByTheRulesOfNames) {
  struct ChangeCase {
    const char* change;
    std::function<PlayerChange(HistoryStore&)> make;
    PlayerChange outcome;
    std::vector<std::string> players_after;
  };
  const ChangeCase cases[] = {
      {"add",
       [](HistoryStore& s) { return s.add_player(" Anna\t"); },
       PlayerChange::done,
       {"Spieler 1", "Anna"}},
      {"add blank",
       [](HistoryStore& s) { return s.add_player(" \n"); },
       PlayerChange::empty_name,
       {"Spieler 1"}},
      {"add taken",
       [](HistoryStore& s) { return s.add_player("Spieler 1 "); },
       PlayerChange::name_taken,
       {"Spieler 1"}},
      {"rename",
       [](HistoryStore& s) { return s.rename_player("Spieler 1", " Ole "); },
       PlayerChange::done,
       {"Ole"}},
      {"rename to itself",
       [](HistoryStore& s) { return s.rename_player("Spieler 1", "Spieler 1"); },
       PlayerChange::done,
       {"Spieler 1"}},
      {"rename to blank",
       [](HistoryStore& s) { return s.rename_player("Spieler 1", "\t"); },
       PlayerChange::empty_name,
       {"Spieler 1"}},
      {"rename nobody",
       [](HistoryStore& s) { return s.rename_player("Anna", "Ole"); },
       PlayerChange::no_such_player,
       {"Spieler 1"}},
      {"rename to taken",
       [](HistoryStore& s) {
         s.add_player("Anna");
         return s.rename_player("Anna", "Spieler 1");
       },
       PlayerChange::name_taken,
       {"Spieler 1", "Anna"}},
      {"add another case",
       [](HistoryStore& s) { return s.add_player("spieler 1"); },
       PlayerChange::name_taken,
       {"Spieler 1"}},
      {"add decomposed",
       [](HistoryStore& s) { return s.add_player(" Ju\u0308rgen "); },
       PlayerChange::done,
       {"Spieler 1", "J\u00fcrgen"}},
      {"add decomposed beside composed",
       [](HistoryStore& s) {
         s.add_player("J\u00fcrgen");
         return s.add_player("JU\u0308RGEN");
       },
       PlayerChange::name_taken,
       {"Spieler 1", "J\u00fcrgen"}},
      {"add with a line break",
       [](HistoryStore& s) { return s.add_player("Anna\nOle"); },
       PlayerChange::control_character,
       {"Spieler 1"}},
      {"add right to left",
       [](HistoryStore& s) { return s.add_player("\u202eannA"); },
       PlayerChange::direction_character,
       {"Spieler 1"}},
      {"add 41 characters",
       [](HistoryStore& s) { return s.add_player(std::string(41, 'a')); },
       PlayerChange::name_too_long,
       {"Spieler 1"}},
      {"rename to another case of oneself",
       [](HistoryStore& s) { return s.rename_player("Spieler 1", "SPIELER 1"); },
       PlayerChange::done,
       {"SPIELER 1"}},
      {"rename to another's name in another case",
       [](HistoryStore& s) {
         s.add_player("Anna");
         return s.rename_player("Spieler 1", "ANNA");
       },
       PlayerChange::name_taken,
       {"Spieler 1", "Anna"}},
      {"rename to a line break",
       [](HistoryStore& s) { return s.rename_player("Spieler 1", "Anna\u2028Ole"); },
       PlayerChange::control_character,
       {"Spieler 1"}},
      {"remove the last",
       [](HistoryStore& s) { return s.remove_player("Spieler 1"); },
       PlayerChange::last_player,
       {"Spieler 1"}},
      {"remove nobody",
       [](HistoryStore& s) { return s.remove_player("Anna"); },
       PlayerChange::no_such_player,
       {"Spieler 1"}},
      {"remove one of two",
       [](HistoryStore& s) {
         s.add_player("Anna");
         return s.remove_player("Spieler 1");
       },
       PlayerChange::done,
       {"Anna"}},
  };
  // Deleting the file before each case makes every case start from the default player alone, so no
  // case sees players left by another.
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.change);
    fs::remove(file);
    HistoryStore store(file, kMondayMorning);
    EXPECT_EQ(c.make(store), c.outcome);
    EXPECT_EQ(store.players(), c.players_after);
    EXPECT_TRUE(store.problems().empty());
  }
}

// record() creates a player under a name that add_player would refuse, since it holds a direction
// override and a line break. That player's rounds can be queried. Renaming looks the old name up
// exactly as stored and can move it to a valid one.
TEST_F(HistoryStoreTest, ANameRecordedBeforeTheRulesOfNamesStillPlaysAndCanBeRenamed) {
  const std::string old_name = "Anna\u202e\nOle";
  HistoryStore store(file, kMondayMorning);
  ASSERT_EQ(store.record(path_round(kMondayMorning, old_name, 12)), RecordOutcome::written);
  EXPECT_EQ(store.players(), (std::vector<std::string>{"Spieler 1", old_name}));
  EXPECT_EQ(store.rounds(old_name, Period::all, kMondayMorning).size(), 1u);

  ASSERT_EQ(store.rename_player(old_name, "Anna Ole"), PlayerChange::done);
  EXPECT_EQ(store.rounds("Anna Ole", Period::all, kMondayMorning).size(), 1u);
}

// The rounds follow the new name. Nothing is left under the old one.
TEST_F(HistoryStoreTest, RenamingAPlayerKeepsTheirRounds) {
  HistoryStore store(file, kMondayMorning);
  store.record(path_round(kMondayMorning, "Spieler 1", 12));
  ASSERT_EQ(store.rename_player("Spieler 1", "Anna"), PlayerChange::done);
  EXPECT_EQ(store.rounds("Anna", Period::all, kMondayMorning).size(), 1u);
  EXPECT_TRUE(store.rounds("Spieler 1", Period::all, kMondayMorning).empty());
}

// Jan's rounds are the ones numbered 11 to 13. The figures left show that only Anna's rows went,
// and that the default player stays.
TEST_F(HistoryStoreTest, RemovingAPlayerTakesTheirRoundsOnly) {
  HistoryStore store(file, kMondayMorning);
  for (int n = 1; n <= 3; ++n) {
    store.record(numbered_round(n, "Anna"));
    store.record(numbered_round(10 + n, "Jan"));
  }
  ASSERT_EQ(store.remove_player("Anna"), PlayerChange::done);
  EXPECT_EQ(recorded_figures(file), (std::vector<int>{11, 12, 13}));
  EXPECT_EQ(store.players(), (std::vector<std::string>{"Spieler 1", "Jan"}));
}

// Path and memory rounds rank a lower figure as better, while arithmetic and word rounds rank a
// higher one as better. Among equally good rounds, the earlier one is best: in the last 7 days,
// index 2 wins over index 3, although both scored 11. The 40-day-old 8 counts only in Period::all.
TEST_F(HistoryStoreTest, SummarisesEachExerciseOfThePlayerInThePeriod) {
  HistoryStore store(file, kMondayMorning);
  const std::vector<RoundRecord> rounds = {
      path_round(days_before_now(40), "Anna", 8),  // the best of all, but long ago
      path_round(days_before_now(20), "Anna", 15),
      path_round(days_before_now(6), "Anna", 11),
      path_round(days_before_now(5), "Anna", 11),  // equally good, later
      path_round(days_before_now(1), "Anna", 14),
      arithmetic_round(days_before_now(3), "Anna", 12),
      arithmetic_round(days_before_now(2), "Anna", 14),
      arithmetic_round(days_before_now(1), "Anna", 9),
      memory_round(days_before_now(2), "Anna", 18, "Memory 2"),
      memory_round(days_before_now(1), "Anna", 12, "Memory 2"),
      words_round(days_before_now(3), "Anna", 9, 0, 9),
      words_round(days_before_now(2), "Anna", 11, 3, 14),
      words_round(days_before_now(1), "Anna", 10, 1, 11),
      path_round(days_before_now(1), "Jan", 3),  // another player's
  };
  for (const RoundRecord& round : rounds) ASSERT_EQ(store.record(round), RecordOutcome::written);

  // `last` and `best` are indexes into `rounds`; `count` is the number of rounds in the period.
  struct SummaryCase {
    Period period;
    const char* exercise;
    int count;
    std::size_t last;
    std::size_t best;
  };
  // clang-format off
  const SummaryCase cases[] = {
      {Period::last_7_days,  "Zahlenstraße 1",        3, 4, 2},
      {Period::last_30_days, "Zahlenstraße 1",        4, 4, 2},
      {Period::all,          "Zahlenstraße 1",        5, 4, 0},
      {Period::all,          "Rechenübung 1",         3, 7, 6},
      {Period::all,          "Memory 2",              2, 9, 9},
      {Period::all,          "Merkfähigkeitsübung 1", 3, 12, 11},
  };
  // clang-format on
  for (const SummaryCase& c : cases) {
    SCOPED_TRACE(std::string(c.exercise) + " " + std::to_string(static_cast<int>(c.period)));
    // Summaries are searched by exercise name, since this loop does not fix their order.
    const std::vector<ExerciseSummary> summaries = store.summaries("Anna", c.period, now);
    const auto found = std::find_if(summaries.begin(), summaries.end(),
                                    [&](const auto& s) { return s.exercise == c.exercise; });
    ASSERT_NE(found, summaries.end());
    EXPECT_EQ(found->rounds, c.count);
    EXPECT_EQ(found->last, rounds[c.last]);
    EXPECT_EQ(found->best, rounds[c.best]);
  }
  // The expected order is not the order first played: Merkfähigkeitsübung 1 was first played a day
  // before Memory 2, yet it comes after it.
  std::vector<std::string> exercises;
  for (const ExerciseSummary& s : store.summaries("Anna", Period::all, now)) {
    exercises.push_back(s.exercise);
  }
  EXPECT_EQ(exercises, (std::vector<std::string>{"Zahlenstraße 1", "Rechenübung 1", "Memory 2",
                                                 "Merkfähigkeitsübung 1"}));
  // A name the store does not know yields no summaries rather than an error.
  EXPECT_TRUE(store.summaries("Nobody", Period::all, now).empty());
}

// Rounds are recorded out of time order. Every query must return them sorted by when they were
// played. Rounds in the same second keep their recording order, so index 0 comes before index 3.
TEST_F(HistoryStoreTest, ListsThePlayersRoundsOfAPeriodInTheOrderPlayed) {
  HistoryStore store(file, kMondayMorning);
  // Recorded out of order, as two copies of the game may do.
  const std::vector<RoundRecord> rounds = {
      memory_round(days_before_now(2), "Anna", 18),
      path_round(days_before_now(10), "Anna", 12),
      path_round(days_before_now(6.9), "Anna", 13),
      path_round(days_before_now(2), "Anna", 11),  // played in the same second as the first
      path_round(days_before_now(1), "Jan", 9),
      path_round(days_before_now(7.1), "Anna", 14),
  };
  for (const RoundRecord& round : rounds) ASSERT_EQ(store.record(round), RecordOutcome::written);
  // 6.9 days back is inside the last 7 days and 7.1 is outside. rounds() covers all of Anna's
  // exercises and none of Jan's rounds.
  EXPECT_EQ(store.rounds("Anna", Period::last_7_days, now),
            (std::vector<RoundRecord>{rounds[2], rounds[0], rounds[3]}));
  EXPECT_EQ(store.rounds("Anna", Period::all, now),
            (std::vector<RoundRecord>{rounds[1], rounds[5], rounds[2], rounds[0], rounds[3]}));
  EXPECT_EQ(store.rounds_of_exercise("Anna", "Zahlenstraße 1", Period::last_30_days, now),
            (std::vector<RoundRecord>{rounds[1], rounds[5], rounds[2], rounds[3]}));
  // memory_round's default exercise is "Memory 1". rounds_of_exercise keeps to that exercise
  // alone.
  EXPECT_EQ(store.rounds_of_exercise("Anna", "Memory 1", Period::last_7_days, now),
            (std::vector<RoundRecord>{rounds[0]}));
  // all_rounds spans every player, Jan included, in the same time order.
  EXPECT_EQ(store.all_rounds(), (std::vector<RoundRecord>{rounds[1], rounds[5], rounds[2],
                                                          rounds[0], rounds[3], rounds[4]}));
}

TEST_F(HistoryStoreTest, ThePeriodsSummaryAndRoundsAgreeWhenAnotherCopyRecordsDuringTheRead) {
  // Once armed, the callback has a second store on the same file record a round for Anna in the
  // middle of the read. The mutable counter gives each write a new figure: 9, 10 and so on.
  WriteDuringRead other_copy([&, n = 0]() mutable {
    HistoryStore(file, now).record(path_round(days_before_now(1), "Anna", 9 + n++));
  });
  HistoryStore store(file, kMondayMorning);
  store.record(path_round(days_before_now(2), "Anna", 12));
  other_copy.arm();

  const PeriodView view = store.period_view("Anna", Period::all, now);

  // At least one write must have happened during the read, or the test would prove nothing.
  EXPECT_GE(other_copy.writes(), 1);
  int summarised = 0;
  for (const ExerciseSummary& summary : view.summaries) {
    summarised += summary.rounds;
    EXPECT_NE(std::find(view.rounds.begin(), view.rounds.end(), summary.last), view.rounds.end());
  }
  // The summary counts add up to the listed rounds, and each summary's last round is among them.
  // Both parts of the view therefore come from one state of the file.
  EXPECT_EQ(summarised, static_cast<int>(view.rounds.size()));
  // The write at its beginning is in it.
  EXPECT_EQ(view.rounds.size(), 2u);
}

// Rounds dated after `now` are left out of every period, counted in future_rounds and listed on
// their own. The cut-off allows for a clock that is a little ahead.
TEST_F(HistoryStoreTest, RoundsFromAWrongClockAreKeptOutOfEveryPeriodAndListedApart) {
  HistoryStore store(file, kMondayMorning);
  const RoundRecord yesterday = path_round(days_before_now(1), "Anna", 14);
  // A clock half a day ahead of the other copy's is not wrong enough to matter.
  const RoundRecord a_little_ahead = path_round(days_before_now(-0.5), "Anna", 13);
  // 2147483647 is the largest signed 32-bit second count. The 9999 round adds a 60-minute offset
  // on top.
  const RoundRecord in_2038 = path_round({2147483647, 60}, "Anna", 3);
  const RoundRecord in_9999 = path_round({253402297199, 60}, "Anna", 2);
  // Recorded out of time order, so the future list's sorting is actually exercised.
  for (const RoundRecord& round : {in_9999, yesterday, in_2038, a_little_ahead}) {
    ASSERT_EQ(store.record(round), RecordOutcome::written);
  }

  for (const Period period : {Period::last_7_days, Period::last_30_days, Period::all}) {
    SCOPED_TRACE(static_cast<int>(period));
    const PeriodView view = store.period_view("Anna", period, now);
    EXPECT_EQ(view.rounds, (std::vector<RoundRecord>{yesterday, a_little_ahead}));
    EXPECT_EQ(view.future_rounds, 2);
    ASSERT_EQ(view.summaries.size(), 1u);
    EXPECT_EQ(view.summaries[0].rounds, 2);
    // The round half a day ahead is both last and best: 13 beats 14, because path rounds rank
    // lower as better.
    EXPECT_EQ(view.summaries[0].last, a_little_ahead);
    EXPECT_EQ(view.summaries[0].best, a_little_ahead);
    EXPECT_EQ(store.rounds("Anna", period, now), view.rounds);
    EXPECT_EQ(store.rounds_of_exercise("Anna", "Zahlenstraße 1", period, now), view.rounds);
  }
  // Listed in time order, whatever the recording order.
  EXPECT_EQ(store.future_rounds("Anna", now), (std::vector<RoundRecord>{in_2038, in_9999}));
  EXPECT_TRUE(store.future_rounds("Jan", now).empty());
  // Once the clock reaches them, they are rounds like any other.
  EXPECT_EQ(store.rounds("Anna", Period::all, {253402297199, 60}).size(), 4u);
}

// Without a name, export_csv writes every player's rounds; with one, it writes that player's only.
// Each export replaces the file's previous content.
TEST_F(HistoryStoreTest, ExportsAllRoundsOrOnePlayersToAFile) {
  HistoryStore store(file, kMondayMorning);
  const std::vector<RoundRecord> rounds = {
      path_round(kMondayMorning, "Anna", 12),
      words_round(later(kMondayMorning, 60), "Jan", 7, 2, 9),
  };
  for (const RoundRecord& round : rounds) store.record(round);
  const fs::path exported = directory / "fortschritt.csv";
  ASSERT_EQ(store.export_csv(exported), ExportOutcome::written);
  EXPECT_EQ(file_bytes(exported), rounds_csv(rounds));
  ASSERT_EQ(store.export_csv(exported, "Jan"), ExportOutcome::written);
  EXPECT_EQ(file_bytes(exported), rounds_csv(std::vector<RoundRecord>{rounds[1]}));
  // A directory that does not exist yields cannot_write_file rather than creating the path.
  EXPECT_EQ(store.export_csv(directory / "missing" / "x.csv"), ExportOutcome::cannot_write_file);
}

// With no file, the store keeps the rounds and players in memory and answers the same queries.
// Only an explicit export touches the disk.
TEST_F(HistoryStoreTest, WithoutAFileKeepsTheRecordInMemoryAndWritesNothing) {
  const std::vector<RoundRecord> rounds = {
      arithmetic_round(kMondayMorning, "Anna", 13),
      words_round(later(kMondayMorning, 60), "Spieler 1", 7, 2, 9),
  };
  // The working directory is switched so the relative export path lands in `directory`. Any stray
  // database or log file would then show up in names_in.
  const ScopedWorkingDirectory working_directory(directory);
  {
    HistoryStore store(std::nullopt, kMondayMorning);
    for (const RoundRecord& round : rounds) EXPECT_EQ(store.record(round), RecordOutcome::written);
    EXPECT_EQ(store.all_rounds(), rounds);
    EXPECT_EQ(store.players(), (std::vector<std::string>{"Spieler 1", "Anna"}));
    EXPECT_EQ(store.rounds("Anna", Period::all, now).size(), 1u);
    EXPECT_EQ(store.export_csv("fortschritt.csv"), ExportOutcome::written);
    EXPECT_TRUE(store.problems().empty());
  }
  EXPECT_EQ(file_bytes(directory / "fortschritt.csv"), rounds_csv(rounds));
  // The export is the only file created; the store itself left nothing on disk.
  EXPECT_EQ(names_in(directory), std::vector<std::string>{"fortschritt.csv"});
  // Each store in memory begins afresh.
  EXPECT_TRUE(HistoryStore(std::nullopt, kMondayMorning).all_rounds().empty());
}
