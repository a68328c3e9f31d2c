// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the progress window's reader: each query against what the store reads from every
// round of a small record with rounds at the edges of days and periods, in several time zones,
// from a wrong clock and out of range; the reader beside a store that writes on another thread;
// and a file that the reader only reads.
#include "history_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <random>
#include <thread>

#include "history_schema.h"
#include "history_test_support.h"
#include "listed_rounds.h"
#include "rounds_csv.h"

namespace {

// A day in seconds. The tests add and subtract whole days, and multiply local day numbers by it to
// reach a day's first second.
constexpr std::int64_t kDay = kSecondsPerDay;

// The times the tests look from: now, and later on the same and the next day, so that the
// periods' edges fall at other times of day.
constexpr std::int64_t kLaterBy[] = {0, 5 * 3600, 17 * 3600 + 59};

// Every period a query test walks through, each checked at every time in kLaterBy.
constexpr Period kPeriods[] = {Period::last_7_days, Period::last_30_days, Period::all};

// Opens a HistoryStore on the test's file for each test. The store is held in an optional so that
// a test can close it before checking files that no store may touch.
class HistoryReaderTest : public HistoryTest {
 protected:
  // The store is opened only after the base SetUp has run, since it is opened on the base's
  // `file`.
  void SetUp() override {
    HistoryTest::SetUp();
    store.emplace(file, kMondayMorning);
  }

  // The store is closed before the base tears down, so the file is no longer held open when that
  // happens.
  void TearDown() override {
    store.reset();
    HistoryTest::TearDown();
  }

  // Anna's and Jan's rounds of 40 days before `now`, of every family, a few in the same second,
  // many near the periods' edges, and some at offsets from -10 to +14 hours, so that their local
  // days differ from UTC's; and two of Anna's from a clock that was wrong.
  void record_sample() {
    // The fixed seed makes the sample the same on every run, so a failure can be repeated.
    std::minstd_rand random(7);
    // Returns a number from 0 to below - 1.
    const auto pick = [&](int below) { return static_cast<int>(random() % below); };
    // Offsets in minutes: +2 h, +1 h, -10 h and +14 h.
    constexpr int kOffsets[] = {120, 60, -600, 840};
    // 90 rounds. Every fifth one (i % 5 == 4) is Jan's, which gives 18 of Jan's and 72 of Anna's.
    for (int i = 0; i < 90; ++i) {
      // pick(40 * kDay) goes back from 0 up to one second short of 40 days. Every one of these
      // rounds therefore lies after now - 40 days and no later than now.
      const LocalTime time{now.utc_seconds - pick(40 * kDay), kOffsets[pick(4)]};
      const std::string player = i % 5 == 4 ? "Jan" : "Anna";
      // Cases 0 to 2 each pick one family, and the default takes the fourth, so each family is
      // drawn about a quarter of the time.
      switch (pick(4)) {
        case 0:
          // Figures from 20 to 59. The two exercises alternate with the parity of i.
          record(
              path_round(time, player, 20 + pick(40), i % 2 ? "Zahlenstraße 1" : "Zahlenstraße 2"));
          break;
        case 1:
          record(arithmetic_round(time, player, pick(16)));
          break;
        case 2:
          record(memory_round(time, player, pick(30)));
          break;
        default:
          record(words_round(time, player, 3 + pick(5), pick(3), 9));
          break;
      }
    }
    // Rounds on both sides of each period's edges, at each time the tests look from.
    int n = 0;
    // For each time looked from, this adds 16 rounds around the 7- and 30-day edges and 6 within
    // the last 33 hours. Those 22 advance n, so the offsets keep cycling through kOffsets. It then
    // adds 2 rounds after the end.
    for (const std::int64_t later_by : kLaterBy) {
      const std::int64_t at = now.utc_seconds + later_by;
      for (const std::int64_t start : {at - 7 * kDay, at - 30 * kDay}) {
        // Distances of 1 to 15 hours on each side of the edge, so rounds land on both sides of it
        // under every offset.
        for (const std::int64_t hours : {-15, -9, -3, -1, 1, 3, 9, 15}) {
          record(memory_round({start + hours * 3600, kOffsets[n % 4]}, "Anna", n % 30));
          ++n;
        }
      }
      for (const std::int64_t hours : {1, 4, 11, 19, 26, 33}) {
        record(memory_round({at - hours * 3600, kOffsets[n % 4]}, "Anna", n % 30));
        ++n;
      }
      // Just after the period's end, on a local day that began before it.
      record(memory_round({at + kDay + 3600, -600}, "Anna", 5));
      record(memory_round({at + kDay + 3 * 3600, 840}, "Anna", 6));
    }
    // Three rounds in one second, two of them with 12 points. The store's and the reader's choices
    // of last and best must agree even among equal times and equal figures.
    const LocalTime same_second = later(now, -3 * kDay);
    for (const int points : {9, 12, 12}) record(arithmetic_round(same_second, "Anna", points));
    // Two rounds far beyond every time looked from, standing for a clock that was wrong. They are
    // always future rounds.
    record(path_round({2147483647, 60}, "Anna", 30));
    record(path_round({253402297199, 60}, "Anna", 25));
  }

  // A failed ASSERT here returns only from this helper. The test itself goes on.
  void record(const RoundRecord& round) { ASSERT_EQ(store->record(round), RecordOutcome::written); }

  // Compares exercise, rounds, last and best of each summary in turn, with the exercise's name in
  // the trace.
  static void expect_same(const std::vector<ExerciseSummary>& found,
                          const std::vector<ExerciseSummary>& expected) {
    // Sizes are asserted first so the indexing below stays within both vectors.
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      SCOPED_TRACE(expected[i].exercise);
      EXPECT_EQ(found[i].exercise, expected[i].exercise);
      EXPECT_EQ(found[i].rounds, expected[i].rounds);
      EXPECT_EQ(found[i].last, expected[i].last);
      EXPECT_EQ(found[i].best, expected[i].best);
    }
  }

  // The sample reaches back at most 40 days from here, so it stays 60 days after kMondayMorning.
  LocalTime now = later(kMondayMorning, 100 * kDay);
  // Empty once a test calls reset().
  std::optional<HistoryStore> store;
};

}  // namespace

// All nine pairs of period and time are checked. The store wrote every row itself, so the reader
// must skip none.
TEST_F(HistoryReaderTest, SummarisesAPeriodAsTheStoreDoesFromEveryRound) {
  record_sample();
  HistoryReader reader(file);
  for (const std::int64_t later_by : kLaterBy) {
    for (const Period period : kPeriods) {
      const LocalTime at = later(now, later_by);
      SCOPED_TRACE(std::to_string(static_cast<int>(period)) + " at " + iso8601(at));
      const PeriodView expected = store->period_view("Anna", period, at);
      const std::optional<PeriodSummary> summary = reader.period_summary("Anna", period, at);
      ASSERT_TRUE(summary) << reader.problem_detail();
      expect_same(summary->exercises, expected.summaries);
      EXPECT_EQ(summary->future_rounds, expected.future_rounds);
      EXPECT_EQ(summary->skipped_rows, 0);
    }
  }
  // A player with no rounds still gets a summary, with no exercises, rather than no answer at all.
  const std::optional<PeriodSummary> nobody = reader.period_summary("Niemand", Period::all, now);
  ASSERT_TRUE(nobody);
  EXPECT_TRUE(nobody->exercises.empty());
}

// The store's rounds reversed give the expected newest-first order.
TEST_F(HistoryReaderTest, PagesTheRoundsOfAPeriodNewestFirstByWhereTheLastPageEnded) {
  record_sample();
  HistoryReader reader(file);
  for (const Period period : kPeriods) {
    std::vector<RoundRecord> expected = store->rounds("Anna", period, now);
    std::ranges::reverse(expected);
    // Pages of 1, of a few, and of 500. Anna has fewer than 150 rounds, so 500 returns everything
    // on one page.
    for (const int count : {1, 4, 500}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(period)) + ", pages of " +
                   std::to_string(count));
      std::vector<RoundRecord> paged;
      std::optional<RoundCursor> after;
      int pages = 0;
      // Each page's cursor is passed into the next call, and the loop ends when a page gives none.
      do {
        const std::optional<RoundPage> page = reader.rounds_page("Anna", period, now, after, count);
        ASSERT_TRUE(page);
        ASSERT_LE(page->rounds.size(), static_cast<std::size_t>(count));
        paged.insert(paged.end(), page->rounds.begin(), page->rounds.end());
        after = page->next;
        // The page count is capped so that a cursor which never ends fails the test instead of
        // hanging it. At one round a page, 1000 pages is more than Anna's rounds need.
        ASSERT_LT(++pages, 1000);
      } while (after);
      EXPECT_EQ(paged, expected);
    }
  }
}

// The expectation stops at today + 1, even though the reader is asked up to today + 100000.
TEST_F(HistoryReaderTest, TalliesEachLocalDayUpToTheDayAfterNow) {
  record_sample();
  const std::int64_t today = local_day(now);
  std::map<std::pair<std::int64_t, std::string>, DayTally> expected;
  for (const RoundRecord& round : store->all_rounds()) {
    const std::int64_t day = local_day(round.played_at);
    if (round.player != "Anna" || day < today - 12 || day > today + 1) continue;
    DayTally& tally = expected[{day, round.exercise}];
    // The first round of a day sets the best figure. Later rounds keep the lower or the higher
    // figure, as the family's Better says.
    const bool lower = family_figure_of(round.exercise)->better == Better::lower;
    tally.best_figure = tally.rounds == 0 ? round.figure
                        : lower           ? std::min(tally.best_figure, round.figure)
                                          : std::max(tally.best_figure, round.figure);
    tally.day = day;
    tally.exercise = round.exercise;
    ++tally.rounds;
  }

  HistoryReader reader(file);
  const std::optional<std::vector<DayTally>> tallies =
      reader.day_tallies("Anna", today - 12, today + 100000, now);
  ASSERT_TRUE(tallies);
  ASSERT_EQ(tallies->size(), expected.size());
  for (const DayTally& tally : *tallies) {
    SCOPED_TRACE(std::to_string(tally.day) + " " + tally.exercise);
    // operator[] makes an empty tally for a day and exercise that the expectation lacks. Such an
    // entry then fails the comparison.
    EXPECT_EQ(tally, (expected[{tally.day, tally.exercise}]));
  }
  // By day, and within a day in the menu's order.
  EXPECT_TRUE(std::ranges::is_sorted(*tallies, {}, [](const DayTally& tally) {
    const auto entries = ExerciseCatalogue::all_entries();
    return std::pair(
        tally.day,
        std::ranges::find(entries, tally.exercise, &ExerciseEntry::caption) - entries.begin());
  }));
}

// Two of the three rounds carry a duration and the third does not. The expected tally is 3 rounds,
// best figure 4, 2 timed rounds and 95 + 40 = 135 seconds.
TEST_F(HistoryReaderTest, TalliesThePlayingTimeWhereItIsKnown) {
  RoundRecord timed = memory_round(later(now, -3600), "Anna", 4);
  timed.duration_seconds = 95;
  RoundRecord also_timed = memory_round(later(now, -1800), "Anna", 6);
  also_timed.duration_seconds = 40;
  for (const RoundRecord& round : {timed, also_timed, memory_round(later(now, -60), "Anna", 9)}) {
    record(round);
  }
  const std::optional<std::vector<DayTally>> tallies =
      HistoryReader(file).day_tallies("Anna", local_day(now), local_day(now), now);
  ASSERT_TRUE(tallies);
  EXPECT_EQ(*tallies, (std::vector<DayTally>{{local_day(now), "Memory 1", 3, 4, 2, 135}}));
  // Worked out in memory, the same.
  EXPECT_EQ(day_tallies_of(store->all_rounds()), *tallies);
}

// The expectation is the last round of each of the store's summaries over all time as seen from
// now. Rounds from a wrong clock are not part of it.
TEST_F(HistoryReaderTest, GivesTheLastRoundOfEachExerciseEverPlayedButNotFromTheFuture) {
  record_sample();
  std::vector<RoundRecord> expected;
  for (const ExerciseSummary& summary : store->summaries("Anna", Period::all, now)) {
    expected.push_back(summary.last);
  }
  HistoryReader reader(file);
  EXPECT_EQ(reader.last_rounds("Anna", now), expected);
  // A player with no rounds gets an empty list, not a missing answer.
  EXPECT_EQ(reader.last_rounds("Niemand", now), std::vector<RoundRecord>{});
}

TEST_F(HistoryReaderTest, GivesTheRoundsOfOneExerciseOnOneLocalDay) {
  // 23:30 local time at +14 hours is the day before in UTC, and played before 00:30 at -10 hours,
  // which is the day after in UTC.
  const std::int64_t today = local_day(now);
  // In UTC this is (today + 1) * kDay - 1800 - 50400, that is today * kDay + 34200. Adding the 14
  // hours back gives 23:30 on today's local day.
  const LocalTime late_far_east{(today + 1) * kDay - 1800 - 840 * 60, 840};
  // In UTC this is today * kDay + 37800, minus 10 hours locally, which gives 00:30 on today's
  // local day.
  const LocalTime early_far_west{today * kDay + 1800 + 600 * 60, -600};
  // At +2 hours this is 23:30 on the day before today.
  const LocalTime yesterday_late{today * kDay - 1800 - 120 * 60, 120};
  const RoundRecord rounds[] = {
      arithmetic_round(early_far_west, "Anna", 7), arithmetic_round(late_far_east, "Anna", 9),
      arithmetic_round(yesterday_late, "Anna", 11), memory_round(late_far_east, "Anna", 4),
      arithmetic_round(late_far_east, "Jan", 3)};
  for (const RoundRecord& round : rounds) record(round);

  HistoryReader reader(file);
  // rounds[1] is at UTC second 34200 of the day and rounds[0] at second 37800. So rounds[1] comes
  // first, ordered by UTC, even though its local clock read 23:30 against 00:30. Jan's round and
  // the Memory round are left out.
  EXPECT_EQ(reader.rounds_of_day("Anna", "Rechenübung 1", today),
            (std::vector<RoundRecord>{rounds[1], rounds[0]}));
  EXPECT_EQ(reader.rounds_of_day("Anna", "Rechenübung 1", today - 1),
            std::vector<RoundRecord>{rounds[2]});
  EXPECT_EQ(reader.rounds_of_day("Anna", "Memory 1", today), std::vector<RoundRecord>{rounds[3]});
}

// The sample holds more than two of Anna's rounds after now, and none of Jan's.
TEST_F(HistoryReaderTest, ListsTheRoundsFromAWrongClockApart) {
  record_sample();
  HistoryReader reader(file);
  EXPECT_EQ(reader.future_rounds("Anna", now), store->future_rounds("Anna", now));
  EXPECT_GE(reader.future_rounds("Anna", now)->size(), 2u);
  EXPECT_EQ(reader.future_rounds("Jan", now), std::vector<RoundRecord>{});
}

// Two sound rounds, with figures 30 and 20, plus one inserted row that the game never records.
TEST_F(HistoryReaderTest, ShowsNoRowOutOfRangeAndCountsEachItMeetsOnce) {
  const RoundRecord earlier = path_round(later(now, -2 * kDay), "Anna", 30);
  const RoundRecord yesterday = path_round(later(now, -kDay), "Anna", 20);
  record(earlier);
  record(yesterday);
  // The latest round of its exercise, as a hand-edited file may hold it: figure and grade out
  // of range, and no tally beside it.
  ASSERT_EQ(execute_sql(file,
                        "INSERT INTO rounds(round_uuid, played_at, utc_offset, player_id, exercise,"
                        " figure, grade) SELECT 'x', " +
                            std::to_string(now.utc_seconds - 3600) +
                            ", 120, id, 'Zahlenstraße 1', -5, 'Note 9' FROM players"
                            " WHERE name = 'Anna'"),
            "");

  // For each period, the bad row counts toward rounds (3) but is never shown. Last and best are
  // both yesterday's 20, and a page shows 2 rounds and reports 1 skipped.
  HistoryReader reader(file);
  for (const Period period : kPeriods) {
    const std::optional<PeriodSummary> summary = reader.period_summary("Anna", period, now);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->skipped_rows, 1);
    // Counted as the file holds it, but neither the last nor the best.
    ASSERT_EQ(summary->exercises.size(), 1u);
    EXPECT_EQ(summary->exercises[0].rounds, 3);
    EXPECT_EQ(summary->exercises[0].last, yesterday);
    EXPECT_EQ(summary->exercises[0].best, yesterday);
    const std::optional<RoundPage> page = reader.rounds_page("Anna", period, now, {}, 10);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->skipped_rows, 1);
    EXPECT_EQ(page->rounds.size(), 2u);
  }
  // The newest row is the bad one, so the last round given is yesterday's 20.
  EXPECT_EQ(reader.last_rounds("Anna", now)->at(0).figure, 20);
}

// The expected list has "Spieler 1" ahead of the players who recorded rounds. Lena, added without
// rounds, comes last.
TEST_F(HistoryReaderTest, GivesThePlayersAndHowManyRoundsEachHas) {
  record_sample();
  ASSERT_EQ(store->add_player("Lena"), PlayerChange::done);
  HistoryReader reader(file);
  EXPECT_EQ(reader.players(), (std::vector<std::string>{"Spieler 1", "Anna", "Jan", "Lena"}));
  // The count includes Anna's future rounds as well.
  EXPECT_EQ(reader.round_count("Anna"),
            static_cast<int>(store->rounds("Anna", Period::all, now).size() +
                             store->future_rounds("Anna", now).size()));
  EXPECT_EQ(reader.round_count("Lena"), 0);
}

// Each dialect's file must match, byte for byte, the CSV made from the store's rounds for the same
// bounds with their ids left out.
TEST_F(HistoryReaderTest, ExportsAPlayersPeriodInEitherDialect) {
  record_sample();
  HistoryReader reader(file);
  const fs::path exported = directory / "runden.csv";
  for (const CsvDialect dialect : {CsvDialect::rfc4180, CsvDialect::spreadsheet}) {
    const ExportChoice choice{dialect, "Anna", bounds_of(Period::last_7_days, now)};
    ASSERT_EQ(reader.export_csv(exported, choice).outcome, ExportOutcome::written);
    EXPECT_EQ(file_bytes(exported),
              rounds_csv(without_ids(store->rounds("Anna", Period::last_7_days, now)), dialect));
  }
}

// The in-memory list, built from every round, must answer each query as the reader does. This
// includes a player who has no rounds.
TEST_F(HistoryReaderTest, RoundsListedInMemoryAnswerEveryQueryAsTheReaderDoes) {
  record_sample();
  HistoryReader reader(file);
  const ListedRounds listed(store->all_rounds());
  const std::int64_t today = local_day(now);
  for (const std::string player : {"Anna", "Jan", "Niemand"}) {
    SCOPED_TRACE(player);
    EXPECT_EQ(listed.round_count(player), reader.round_count(player));
    for (const std::int64_t later_by : kLaterBy) {
      const LocalTime at = later(now, later_by);
      for (const Period period : kPeriods) {
        SCOPED_TRACE(std::to_string(static_cast<int>(period)) + " at " + iso8601(at));
        const std::optional<PeriodSummary> expected = reader.period_summary(player, period, at);
        const std::optional<PeriodSummary> summary = listed.period_summary(player, period, at);
        ASSERT_TRUE(expected && summary);
        expect_same(summary->exercises, expected->exercises);
        EXPECT_EQ(summary->future_rounds, expected->future_rounds);
        // Page by page as the reader pages, though the rows are counted otherwise.
        std::vector<RoundRecord> paged;
        std::optional<RoundCursor> after;
        do {
          const std::optional<RoundPage> page = listed.rounds_page(player, period, at, after, 7);
          ASSERT_TRUE(page);
          ASSERT_LE(page->rounds.size(), 7u);
          paged.insert(paged.end(), page->rounds.begin(), page->rounds.end());
          after = page->next;
        } while (after);
        // The list's small pages, joined, must equal one reader page large enough for all the
        // rounds.
        EXPECT_EQ(paged, reader.rounds_page(player, period, at, std::nullopt, 100000)->rounds);
      }
      EXPECT_EQ(listed.day_tallies(player, today - 45, today + 3, at),
                reader.day_tallies(player, today - 45, today + 3, at));
      EXPECT_EQ(listed.last_rounds(player, at), reader.last_rounds(player, at));
      EXPECT_EQ(listed.future_rounds(player, at), reader.future_rounds(player, at));
    }
    // These days reach just past the sample's 40 days and a little beyond now, so the far offsets'
    // days are covered too.
    for (std::int64_t day = today - 41; day <= today + 2; ++day) {
      for (const char* exercise : {"Memory 1", "Rechenübung 1", "Zahlenstraße 2"}) {
        EXPECT_EQ(listed.rounds_of_day(player, exercise, day),
                  reader.rounds_of_day(player, exercise, day));
      }
    }
  }
  const fs::path from_reader = directory / "gelesen.csv";
  const fs::path from_list = directory / "gelistet.csv";
  for (const CsvDialect dialect : {CsvDialect::rfc4180, CsvDialect::spreadsheet}) {
    const ExportChoice choice{dialect, "Anna", bounds_of(Period::last_30_days, now)};
    ASSERT_EQ(reader.export_csv(from_reader, choice).outcome, ExportOutcome::written);
    ASSERT_EQ(listed.export_csv(from_list, choice).outcome, ExportOutcome::written);
    EXPECT_EQ(file_bytes(from_list), file_bytes(from_reader));
  }
}

// A figure of -5 is out of range. It is left out of every answer and counted once as skipped.
TEST(ListedRounds, LeavesOutAndCountsTheRoundsTheGameNeverRecords) {
  const LocalTime now{1'700'000'000, 60};
  RoundRecord sound = memory_round(now, "Anna", 4);
  RoundRecord out_of_range = memory_round(now, "Anna", -5);
  const ListedRounds listed({sound, out_of_range});
  EXPECT_EQ(listed.skipped_rows(), 1);
  EXPECT_EQ(listed.round_count("Anna"), 1);
  EXPECT_EQ(listed.period_summary("Anna", Period::all, now)->skipped_rows, 1);
}

// The writer records 150 rounds one second apart while the reader keeps querying.
TEST_F(HistoryReaderTest, ReadsWhileAStoreOnAnotherThreadWrites) {
  record_sample();
  HistoryReader reader(file);
  std::atomic<bool> writing = true;
  std::atomic<int> written = 0;
  std::thread writer([&] {
    for (int i = 0; i < 150; ++i) {
      if (store->record(memory_round(later(now, -i), "Anna", i % 30)) == RecordOutcome::written) {
        ++written;
      }
    }
    writing = false;
  });
  int reads = 0;
  // At least ten reads are made even if the writer finishes first.
  while (writing || reads < 10) {
    const std::optional<PeriodSummary> summary =
        reader.period_summary("Anna", Period::last_7_days, now);
    ASSERT_TRUE(summary) << reader.problem_detail();
    ASSERT_TRUE(reader.rounds_page("Anna", Period::all, now, {}, 20)) << reader.problem_detail();
    ASSERT_TRUE(reader.day_tallies("Anna", local_day(now) - 7, local_day(now), now));
    ++reads;
  }
  writer.join();
  // Every round must have been written despite the reader running at the same time.
  EXPECT_EQ(written, 150);
  const std::optional<PeriodSummary> summary =
      reader.period_summary("Anna", Period::last_7_days, now);
  ASSERT_TRUE(summary);
  expect_same(summary->exercises, store->summaries("Anna", Period::last_7_days, now));
}

// Queries made inside read_together must agree even when a round is recorded between them.
TEST_F(HistoryReaderTest, ReadsTogetherWhatAnotherCopyWritesBetweenItsQueriesAsNotYetWritten) {
  record_sample();
  HistoryReader reader(file);
  const auto rounds_this_week = [&] {
    const auto summary = reader.period_summary("Anna", Period::last_7_days, now);
    int rounds = 0;
    // value() throws if the summary is missing, which fails the test.
    for (const ExerciseSummary& exercise : summary.value().exercises) rounds += exercise.rounds;
    return rounds;
  };
  const auto rounds_on_first_page = [&] {
    return static_cast<int>(reader.rounds_page("Anna", Period::last_7_days, now, std::nullopt, 1000)
                                .value()
                                .rounds.size());
  };
  int summarised = 0;
  int listed = 0;
  reader.read_together([&] {
    summarised = rounds_this_week();
    // Another copy of the game records a round of Anna's between the two queries.
    ASSERT_EQ(store->record(memory_round(later(now, -60), "Anna", 3)), RecordOutcome::written);
    listed = rounds_on_first_page();
  });
  // The second query inside read_together does not see the round recorded after the first one.
  EXPECT_EQ(listed, summarised);
  // Read afresh, the round is there.
  EXPECT_EQ(rounds_on_first_page(), summarised + 1);
  EXPECT_EQ(rounds_this_week(), summarised + 1);
}

// Three files the reader cannot use. For each, every query gives no answer, the problem is named,
// and the file's bytes and the directory's names stay as they were.
TEST_F(HistoryReaderTest, ChangesNothingOfAFileItCannotRead) {
  store.reset();
  struct Case {
    const char* file;
    std::function<void()> make;
    HistoryProblem problem;
  };
  const Case cases[] = {
      {"of a newer version",
       [&] {
         HistoryStore(file, kMondayMorning).record(numbered_round(1));
         ASSERT_EQ(execute_sql(file, "PRAGMA user_version = " + std::to_string(kSchemaVersion + 1)),
                   "");
       },
       HistoryProblem::unknown_version},
      {"of version 2, not yet upgraded",
       [&] {
         ASSERT_EQ(execute_sql(file,
                               "CREATE TABLE players (id INTEGER PRIMARY KEY, name TEXT NOT NULL"
                               " UNIQUE); CREATE TABLE rounds (id INTEGER PRIMARY KEY, played_at"
                               " INTEGER NOT NULL, utc_offset INTEGER NOT NULL, player_id INTEGER"
                               " NOT NULL, exercise TEXT NOT NULL, figure INTEGER NOT NULL, wrong"
                               " INTEGER, shown INTEGER, grade TEXT); PRAGMA user_version = 2"),
                   "");
       },
       HistoryProblem::cannot_open},
      {"damaged", [&] { put_bytes(file, "Fortschritt von Anna\n"); }, HistoryProblem::io_error},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The file and its WAL and shared-memory companions are removed so each case starts from
    // nothing.
    for (const fs::path& name : {file, fs::path(file) += "-wal", fs::path(file) += "-shm"}) {
      fs::remove(name);
    }
    c.make();
    // Bytes and names are taken before the reader opens the file, to show afterwards that it
    // changed nothing.
    const std::string bytes = file_bytes(file);
    const std::vector<std::string> names = names_in(directory);
    HistoryReader reader(file);
    EXPECT_EQ(reader.players(), std::nullopt);
    EXPECT_EQ(reader.problem(), c.problem);
    EXPECT_EQ(reader.period_summary("Anna", Period::all, now), std::nullopt);
    EXPECT_EQ(reader.check_whole_file(), FileCheck::unavailable);
    EXPECT_EQ(file_bytes(file), bytes);
    EXPECT_EQ(names_in(directory), names);
  }
}

// A missing file in a missing directory reads as a record with no players or rounds, and the
// directory is not created.
TEST_F(HistoryReaderTest, AFileNotThereYetIsARecordWithoutRoundsAndIsNotMade) {
  store.reset();
  fs::remove(file);
  const fs::path missing = directory / "woanders" / "history.sqlite";
  HistoryReader reader(missing);
  EXPECT_EQ(reader.players(), std::vector<std::string>{});
  EXPECT_EQ(reader.problem(), std::nullopt);
  EXPECT_EQ(reader.rounds_page("Anna", Period::all, now, {}, 10)->rounds.size(), 0u);
  EXPECT_EQ(reader.check_whole_file(), FileCheck::sound);
  EXPECT_FALSE(fs::exists(missing.parent_path()));

  // Once the store has begun it, the same reader reads it.
  fs::create_directory(missing.parent_path());
  // The temporary store records one round and closes. The reader, made before the file existed,
  // then reads it.
  HistoryStore(missing, kMondayMorning).record(numbered_round(1, "Anna"));
  EXPECT_EQ(reader.players(), (std::vector<std::string>{"Spieler 1", "Anna"}));
  EXPECT_EQ(reader.check_whole_file(), FileCheck::sound);
}
