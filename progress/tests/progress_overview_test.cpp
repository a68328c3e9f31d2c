// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of what the window "Fortschritt" tells first, without a window: calendar weeks from
// Monday in local time, days, minutes and rounds, each day's best, the way an exercise goes and
// the exercise to practise next.
#include "progress_overview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t kHour = 60 * 60;
constexpr std::int64_t kDay = 24 * kHour;
// Monday, 13 November 2023, 00:00 in Berlin (UTC+1): local day 19674.
constexpr std::int64_t kMonday = 1'699'830'000;
constexpr LocalDay kMondayDay = 19'674;
constexpr int kBerlin = 60;
// Thursday of that week, 10:00 in Berlin.
constexpr LocalTime kNow{kMonday + 3 * kDay + 10 * kHour, kBerlin};

// A round of `exercise` at `seconds` after Monday 00:00 in Berlin.
RoundRecord round_at(std::int64_t seconds, std::string exercise, int figure,
                     std::optional<int> duration = std::nullopt,
                     std::optional<std::string> grade = "Note 3") {
  RoundRecord round;
  round.played_at = {kMonday + seconds, kBerlin};
  round.player = "Lena";
  round.exercise = std::move(exercise);
  round.figure = figure;
  round.duration_seconds = duration;
  // Captions that start with Merkfähigkeitsübung record words instead of a grade, so those rounds
  // get a WordTally{0, 10} and an empty grade; the next-exercise cases below rely on their having
  // no grade.
  if (round.exercise.starts_with("Merkfähigkeitsübung")) {
    round.words = WordTally{0, 10};
  } else {
    round.grade = std::move(grade);
  }
  return round;
}

// One day per value, on consecutive days from Monday, each with a single Rechenübung 1 round whose
// figure is that value. trend_of sees the earlier and the recent list only as separate arguments,
// so both lists may start on the same Monday.
std::vector<DayResult> days_with_bests(std::vector<int> bests) {
  std::vector<DayResult> days;
  for (int best : bests) {
    const RoundRecord round =
        round_at(static_cast<std::int64_t>(days.size()) * kDay, "Rechenübung 1", best);
    // The one round is the day's best and its only round.
    days.push_back({local_day(round.played_at), round, {round}, 1});
  }
  return days;
}

// The day tallies the record keeps of `rounds`, by day and exercise.
std::vector<DayTally> tallies_of(const std::vector<RoundRecord>& rounds) {
  // Tallies are merged by the pair of local day and exercise with a linear search, so rounds of
  // the same day but different exercises get separate tallies.
  std::vector<DayTally> tallies;
  for (const RoundRecord& round : rounds) {
    const std::int64_t day = local_day(round.played_at);
    auto tally = std::ranges::find_if(tallies, [&](const DayTally& of) {
      return of.day == day && of.exercise == round.exercise;
    });
    if (tally == tallies.end()) {
      // The new tally takes the round's own figure as its best, so the min or max below needs no
      // sentinel, and it starts all counts at zero before the round itself is counted.
      tallies.push_back({day, round.exercise, 0, round.figure, 0, 0});
      // Re-found from the end because push_back may invalidate the iterator returned by find_if.
      tally = tallies.end() - 1;
    }
    // Dereferenced without a check, so every exercise passed in must be known to family_figure_of.
    const bool lower_better = family_figure_of(round.exercise)->better == Better::lower;
    tally->best_figure = lower_better ? std::min(tally->best_figure, round.figure)
                                      : std::max(tally->best_figure, round.figure);
    ++tally->rounds;
    // A round without a duration still counts as a round but adds neither a timed round nor
    // seconds.
    if (round.duration_seconds) {
      ++tally->timed_rounds;
      tally->seconds_played += *round.duration_seconds;
    }
  }
  return tallies;
}

// What the reader gives of `rounds` (in the order played, none later than kNow) for the
// overview of the last 7 days or of all rounds.
OverviewReading reading_of(const std::vector<RoundRecord>& rounds, Period period) {
  OverviewReading reading;
  reading.days = tallies_of(rounds);
  // For the last 7 days the cut is kNow minus 7 days, the previous Thursday at 10:00: a round at
  // Monday minus 3 days (Friday) is inside, one at minus 9 days is not.
  const std::int64_t from = period == Period::all ? 0 : kNow.utc_seconds - 7 * kDay;
  // Walking kExerciseEntries rather than the rounds puts the summaries in the menu's order and
  // skips rounds of unlisted exercises.
  for (const ExerciseEntry& entry : kExerciseEntries) {
    ExerciseSummary summary{std::string(entry.caption), 0, {}, {}};
    for (const RoundRecord& round : rounds) {
      if (round.exercise != entry.caption || round.played_at.utc_seconds < from) continue;
      const bool lower_better = family_figure_of(round.exercise)->better == Better::lower;
      // The first round always becomes the best. A later one replaces it only when strictly
      // better, so ties keep the earlier round. For figures 6, 13, 12 with higher better, the best
      // is 13.
      if (summary.rounds++ == 0 ||
          (lower_better ? round.figure < summary.best.figure : round.figure > summary.best.figure))
        summary.best = round;
      // The latest round, because the rounds come in the order played.
      summary.last = round;
    }
    if (summary.rounds > 0) reading.period.exercises.push_back(summary);
  }
  // Recent rounds are passed on unfiltered, whatever the period.
  reading.recent = rounds;
  return reading;
}

}  // namespace

TEST(ProgressOverviewTest, ALocalDayAndItsCalendarWeekBeginAtLocalMidnightAndOnMonday) {
  struct Case {
    LocalTime time;
    LocalDay day;
    LocalDay monday;
  };
  // The last two cases show that days are floored, not truncated toward zero: second -1 is day -1,
  // a Wednesday, and its Monday is still day -3.
  const Case cases[] = {
      {{kMonday, kBerlin}, kMondayDay, kMondayDay},
      {{kMonday - 1, kBerlin}, kMondayDay - 1, kMondayDay - 7},  // Sunday 23:59:59
      {{kMonday, 0}, kMondayDay - 1, kMondayDay - 7},            // 23:00 on Sunday in London
      {{kMonday + 6 * kDay + 23 * kHour, kBerlin}, kMondayDay + 6, kMondayDay},
      {{kMonday + 7 * kDay, kBerlin}, kMondayDay + 7, kMondayDay + 7},
      {{0, 0}, 0, -3},  // 1 January 1970, a Thursday
      {{-1, 0}, -1, -3},
  };
  for (const Case& c : cases) {
    // Failures are labelled by the UTC seconds of the case.
    SCOPED_TRACE(c.time.utc_seconds);
    EXPECT_EQ(local_day(c.time), c.day);
    EXPECT_EQ(monday_of(local_day(c.time)), c.monday);
  }
}

TEST(ProgressOverviewTest, AWeekCountsItsDaysItsRoundsAndTheMinutesOfTheirDurations) {
  const std::vector<RoundRecord> rounds = {
      round_at(-1, "Rechenübung 1", 9, 600),              // Sunday before: last week
      round_at(10 * kHour, "Rechenübung 1", 9, 95),       // Monday
      round_at(11 * kHour, "Zahlenstraße 1", 30, 40),     // Monday again
      round_at(2 * kDay, "Memory 1", 12),                 // Wednesday, recorded without duration
      round_at(6 * kDay + 23 * kHour, "Memory 1", 9, 6),  // Sunday 23:00
      round_at(7 * kDay, "Memory 1", 9, 600),             // next Monday
  };
  // WeekTally is days, minutes, rounds. This week has Monday, Wednesday and Sunday, so 3 days and
  // 4 rounds; its seconds are 95 + 40 + 6 = 141, that is 2 minutes. The Wednesday round adds no
  // seconds, and the next Monday belongs to the next week.
  EXPECT_EQ(tally_week(tallies_of(rounds), kMondayDay), (WeekTally{3, 2, 4}));  // 141 s: 2 min
  EXPECT_EQ(tally_week(tallies_of(rounds), kMondayDay - 7), (WeekTally{1, 10, 1}));
  EXPECT_EQ(tally_week({}, kMondayDay), (WeekTally{0, 0, 0}));
  // Minutes round to the nearest: 29 seconds give 0 minutes, 30 seconds give 1.
  EXPECT_EQ(tally_week(tallies_of({round_at(0, "Memory 1", 9, 29)}), kMondayDay).minutes, 0);
  EXPECT_EQ(tally_week(tallies_of({round_at(0, "Memory 1", 9, 30)}), kMondayDay).minutes, 1);
}

TEST(ProgressOverviewTest, EachDayHasItsRoundsAndItsBestByTheFamilysFigure) {
  const std::vector<RoundRecord> path = {
      round_at(9 * kHour, "Zahlenstraße 1", 30), round_at(10 * kHour, "Zahlenstraße 1", 22),
      round_at(11 * kHour, "Zahlenstraße 1", 22), round_at(kDay, "Zahlenstraße 1", 25)};
  // The first three rounds fall on Monday and the fourth on Tuesday, giving two days in played
  // order.
  const std::vector<DayResult> days = day_results(path);
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(days[0].day, kMondayDay);
  EXPECT_EQ(days[0].rounds.size(), 3u);
  EXPECT_EQ(days[0].best, path[1]);  // fewest seconds, the earlier of two equals
  EXPECT_EQ(days[1].best, path[3]);

  const std::vector<RoundRecord> sums = {round_at(0, "Rechenübung 1", 9),
                                         round_at(kHour, "Rechenübung 1", 14)};
  EXPECT_EQ(day_results(sums).front().best, sums[1]);  // most points
}

TEST(ProgressOverviewTest, AnExerciseGoesByTheMeanOfItsDayBestsAgainstTheTimeBefore) {
  struct Case {
    std::vector<int> earlier;
    std::vector<int> recent;
    Better better;
    Trend trend;
  };
  // The cases bound the margin. For the higher figures, an earlier mean of 11 against 13 is
  // better, 11 is the same and 10 is worse. For 40 seconds, a change of 2 (5 %) counts and 1 does
  // not. For 2 against 1 a change of 1 counts, and an empty side on either hand gives unknown.
  const Case cases[] = {
      {{10, 12}, {13}, Better::higher, Trend::better},
      {{10, 12}, {11}, Better::higher, Trend::same},
      {{10, 12}, {10}, Better::higher, Trend::worse},
      {{40}, {38}, Better::lower, Trend::better},  // 5 % of 40 seconds
      {{40}, {39}, Better::lower, Trend::same},
      {{40}, {42}, Better::lower, Trend::worse},
      {{2}, {1}, Better::lower, Trend::better},  // half a failed attempt at least
      {{0}, {0}, Better::lower, Trend::same},
      {{}, {10}, Better::higher, Trend::unknown},
      {{10}, {}, Better::higher, Trend::unknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.earlier) + " → " + testing::PrintToString(c.recent));
    EXPECT_EQ(trend_of(days_with_bests(c.earlier), days_with_bests(c.recent), c.better), c.trend);
  }
}

TEST(ProgressOverviewTest, AGradeStandsForItsNumberAndNoGradeReachedForSix) {
  struct Case {
    std::optional<std::string> grade;
    std::optional<double> number;
  };
  // A decimal comma is read as a decimal point, text after the number is ignored, and both
  // spellings of Ohne Bewertung stand for 6.
  const Case cases[] = {
      {"Note 1   Sehr gut", 1.0},
      {"Note 2  gut", 2.0},
      {"Note 1,3", 1.3},
      {"Note 4", 4.0},
      {"Ohne Bewertung.", 6},
      {"Ohne Bewertung", 6},
      {std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    // Only the grade is set, so grade_number reads nothing else of the round.
    RoundRecord round;
    round.grade = c.grade;
    ASSERT_EQ(grade_number(round).has_value(), c.number.has_value()) << c.grade.value_or("none");
    if (c.number) {
      EXPECT_DOUBLE_EQ(*grade_number(round), *c.number) << *c.grade;
    }
  }
}

TEST(ProgressOverviewTest, NextComesTheExerciseWaitingLongestOrElseTheWeakestByItsLatestGrades) {
  // Graded rounds with a fixed figure of 5 and no duration, so only time and grade differ between
  // them.
  const auto graded = [](std::int64_t at, const char* exercise, const char* grade) {
    return round_at(at, exercise, 5, std::nullopt, grade);
  };
  struct Case {
    const char* what;
    std::vector<RoundRecord> rounds;
    std::optional<NextExercise> next;
  };
  // Weakest means the highest grade numbers among each exercise's latest three grades: Memory 1
  // with 4, 1, 1 beats Rechenübung 1 with 3. Among equals, the exercise last played longer ago
  // comes first. A last round 7 days back wins before any grades, but 6 days back does not.
  // Ungraded word exercises take part only by how long ago they were played.
  const Case cases[] = {
      {"no round", {}, std::nullopt},
      {"the weakest latest grades",
       {graded(0, "Memory 1", "Note 4"), graded(kHour, "Rechenübung 1", "Note 3"),
        graded(2 * kHour, "Memory 1", "Note 1"), graded(3 * kHour, "Memory 1", "Note 1")},
       NextExercise{"Rechenübung 1", NextReason::weakest_grades}},
      {"only the latest three grades count",
       {graded(0, "Memory 1", "Note 6"), graded(kHour, "Memory 1", "Note 1"),
        graded(2 * kHour, "Memory 1", "Note 1"), graded(3 * kHour, "Memory 1", "Note 1"),
        graded(4 * kHour, "Rechenübung 1", "Note 1,3")},
       NextExercise{"Rechenübung 1", NextReason::weakest_grades}},
      {"no grade reached is the weakest",
       {graded(0, "Zahlenstraße 1", "Ohne Bewertung."), graded(kHour, "Memory 1", "Note 4")},
       NextExercise{"Zahlenstraße 1", NextReason::weakest_grades}},
      {"among equal grades the one played longer ago",
       {graded(0, "Memory 2", "Note 2"), graded(kHour, "Memory 1", "Note 2")},
       NextExercise{"Memory 2", NextReason::weakest_grades}},
      {"played a week before today: it comes first",
       {graded(-4 * kDay, "Memory 1", "Note 1"), graded(kDay, "Rechenübung 1", "Note 5")},
       NextExercise{"Memory 1", NextReason::longest_unplayed}},
      {"six days before today is not too long",
       {graded(-3 * kDay, "Memory 1", "Note 1"), graded(kDay, "Rechenübung 1", "Note 5")},
       NextExercise{"Rechenübung 1", NextReason::weakest_grades}},
      {"the words, without grades, come when played longest ago",
       {round_at(0, "Merkfähigkeitsübung 2", 4), round_at(kHour, "Merkfähigkeitsübung 1", 9)},
       NextExercise{"Merkfähigkeitsübung 2", NextReason::longest_unplayed}},
      {"the words do not compete by grades",
       {round_at(0, "Merkfähigkeitsübung 1", 0), graded(kHour, "Memory 1", "Note 1")},
       NextExercise{"Memory 1", NextReason::weakest_grades}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<NextExercise> next = next_exercise(c.rounds, kNow);
    ASSERT_EQ(next.has_value(), c.next.has_value());
    if (next) {
      EXPECT_EQ(*next, *c.next) << next->exercise;
    }
  }
}

TEST(ProgressOverviewTest,
     TheOverviewTellsTheWeeksAndPerExerciseOfThePeriodTheLastTheBestAndTheWay) {
  const std::vector<RoundRecord> rounds = {
      round_at(-10 * kDay, "Rechenübung 1", 8, 300),
      round_at(-9 * kDay, "Rechenübung 1", 10, 300),  // the week before last
      round_at(-3 * kDay, "Memory 1", 12, 120),       // last week
      // This week: a day's first round weaker than the day before, its best better.
      round_at(10 * kHour, "Rechenübung 1", 6, 180),
      round_at(11 * kHour, "Rechenübung 1", 13, 180),
      round_at(kDay, "Rechenübung 1", 12, 200),
  };
  // The period keeps only the Friday Memory round and this week's three Rechenübung rounds.
  const ProgressOverview overview =
      make_overview(reading_of(rounds, Period::last_7_days), Period::last_7_days, kNow);
  EXPECT_TRUE(overview.any_round);
  // This week: Monday and Tuesday, 3 rounds and 180 + 180 + 200 = 560 seconds, that is 9 minutes.
  // Last week holds only the Friday Memory round, 120 seconds, that is 2 minutes.
  EXPECT_EQ(overview.this_week, (WeekTally{2, 9, 3}));
  EXPECT_EQ(overview.last_week, (WeekTally{1, 2, 1}));
  ASSERT_EQ(overview.exercises.size(), 2u);  // the menu's order
  EXPECT_EQ(overview.exercises[1].exercise, "Memory 1");
  // Memory 1 has nothing in the seven days before the period to compare with.
  EXPECT_EQ(overview.exercises[1].trend, Trend::unknown);
  const ExerciseStanding& sums = overview.exercises[0];
  EXPECT_EQ(sums.exercise, "Rechenübung 1");
  EXPECT_EQ(sums.rounds, 3);
  EXPECT_EQ(sums.last, rounds[5]);
  EXPECT_EQ(sums.best, rounds[4]);
  EXPECT_EQ(sums.trend, Trend::better);  // day-bests 13 and 12 against 8 and 10
  // All grades are Note 3 and neither exercise is 7 days unplayed, so the tie goes to Memory 1,
  // last played on Friday, before Rechenübung 1, last played on Tuesday.
  EXPECT_EQ(overview.next, (NextExercise{"Memory 1", NextReason::weakest_grades}));

  const ProgressOverview all = make_overview(reading_of(rounds, Period::all), Period::all, kNow);
  // All five Rechenübung rounds count, and the two weeks back are no longer cut off.
  EXPECT_EQ(all.exercises[0].rounds, 5);
  EXPECT_EQ(all.exercises[0].trend, Trend::better);  // the last 7 days against the 7 before
  EXPECT_EQ(
      make_overview(reading_of(rounds, Period::all), Period::last_30_days, kNow).exercises[0].trend,
      Trend::unknown);  // nothing in the 30 days before the last 30

  // An empty reading means no round at all.
  EXPECT_FALSE(make_overview({}, Period::all, kNow).any_round);
  OverviewReading told;
  // Counts the reader reports in its period are carried into the overview unchanged.
  told.period.future_rounds = 2;
  told.period.skipped_rows = 3;
  EXPECT_EQ(make_overview(told, Period::all, kNow).future_rounds, 2);
  EXPECT_EQ(make_overview(told, Period::all, kNow).skipped_rows, 3);
}

TEST(ProgressOverviewTest, TheOverviewReadsTheTalliesOfLastWeekAndOfTheDaysItsTrendCompares) {
  // Thursday: last week's Monday is 10 days back, the trend of 7 days looks 13 back.
  EXPECT_EQ(overview_days(Period::last_7_days, kNow).first, kMondayDay + 3 - 13);
  EXPECT_EQ(overview_days(Period::all, kNow).first, kMondayDay + 3 - 13);
  // For 30 days the trend spans 60 days up to today, today included: today minus 59 through today.
  EXPECT_EQ(overview_days(Period::last_30_days, kNow).first, kMondayDay + 3 - 59);
  EXPECT_EQ(overview_days(Period::all, kNow).last, kMondayDay + 3);
}

TEST(ProgressOverviewTest, AChartShowsFromZeroToTheTopOfItsFigure) {
  // One round per figure, on consecutive days from Monday, grouped into day results.
  const auto days_of = [](const char* exercise, std::vector<int> figures) {
    std::vector<RoundRecord> rounds;
    for (int figure : figures) {
      rounds.push_back(round_at(static_cast<std::int64_t>(rounds.size()) * kDay, exercise, figure));
    }
    return day_results(rounds);
  };
  struct Case {
    const char* exercise;
    std::vector<int> figures;
    ChartRange range;
  };
  // Each range starts at 0 and reaches at least the largest figure shown. With no days, or only a
  // figure of 0, the top is still 1.
  const Case cases[] = {
      {"Rechenübung 2", {3, 9}, {0, 15}},
      {"Merkfähigkeitsübung 1", {4, 7}, {0, 10}},  // ten words shown
      {"Zahlenstraße 3", {45, 38}, {0, 50}},
      {"Memory 2", {12, 20}, {0, 22}},
      {"Memory 1", {0}, {0, 1}},
      {"Memory 1", {}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exercise);
    EXPECT_EQ(chart_range(c.exercise, days_of(c.exercise, c.figures)), c.range);
  }
}
