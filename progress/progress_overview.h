// SPDX-License-Identifier: GPL-3.0-or-later
// What the window "Fortschritt" tells a parent of one child first, worked out from what the
// record's reader gives of the child: the days, minutes and rounds of this calendar week and the
// last, per exercise the last and the best round with the way it goes, and the exercise to
// practise next. Plain C++ without a clock: the time of "now" is given.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "history_reader.h"
#include "history_store.h"
#include "local_time.h"
#include "round_record.h"

// A day of the local calendar, counted from 1970-01-01 (day 0, a Thursday), as local_day()
// gives it.
using LocalDay = std::int64_t;

// The Monday that begins the calendar week of `day`.
LocalDay monday_of(LocalDay day);

// What one week of play comes to.
struct WeekTally {
  int days = 0;     // days with at least one round
  int minutes = 0;  // the rounds' durations together, to the nearest minute
  int rounds = 0;

  friend bool operator==(const WeekTally&, const WeekTally&) = default;
};

// The days, minutes and rounds of the day tallies `tallies` in the seven days from `monday`. A
// round recorded without its duration counts no minutes.
WeekTally tally_week(std::span<const DayTally> tallies, LocalDay monday);

// One day's rounds of one exercise.
struct DayResult {
  LocalDay day = 0;
  RoundRecord best;                 // by the family's figure; the earliest among equals
  std::vector<RoundRecord> rounds;  // in the order played; empty where only the tally was read
  int rounds_played = 0;            // how many rounds the day had
};

// Per day with rounds, in the order of the days, the rounds of `rounds` (of one exercise, in the
// order played) and the day's best.
std::vector<DayResult> day_results(std::span<const RoundRecord> rounds);

// The days of `exercise` among `tallies`, in the order of the days, each with its best figure
// and its count of rounds alone.
std::vector<DayResult> tallied_days(std::span<const DayTally> tallies, std::string_view exercise);

// Which way an exercise goes.
enum class Trend {
  better,
  same,
  worse,
  unknown,  // no round in one of the two periods compared
};

// The mean of the day-bests of `recent` against the mean of those of `earlier`, each day's best
// counting once however many rounds it had: better or worse when the means differ, in the
// direction `better` names, by at least 5 % of the earlier mean and at least half a unit (half a
// second, point, failed attempt or word); else the same.
Trend trend_of(std::span<const DayResult> earlier, std::span<const DayResult> recent,
               Better better);

// The days whose way is compared: the period chosen, against as long a time just before it;
// for all rounds, which have no time before them, the last 7 days against the 7 before, as the
// overview's first lines compare the weeks.
inline constexpr int kTrendDaysOfAllRounds = 7;

// One exercise's rounds in the period chosen.
struct ExerciseStanding {
  std::string exercise;  // as the menu names it
  int rounds = 0;
  RoundRecord last;
  RoundRecord best;  // by the family's figure; the earliest among equals
  Trend trend = Trend::unknown;
};

// Why an exercise is the one to practise next.
enum class NextReason {
  longest_unplayed,  // it was played longest ago
  weakest_grades,    // its latest grades are the weakest
};

struct NextExercise {
  std::string exercise;
  NextReason reason = NextReason::weakest_grades;

  friend bool operator==(const NextExercise&, const NextExercise&) = default;
};

// An exercise whose last round lies this many days or more before today has waited too long:
// it comes next, whatever its grades.
inline constexpr int kDaysUntilPractiseAgain = 7;
// How many of an exercise's latest rounds its grades are taken from.
inline constexpr int kLatestRoundsGraded = 3;

// The exercise to practise next among those the child has played: the one played longest ago if
// that was kDaysUntilPractiseAgain days or more before today; else the one whose latest
// kLatestRoundsGraded grades are the weakest on average (the words, which have no grades, do
// not compete), the one played longer ago first among equals; else (only words played) the one
// played longest ago. Among equals the menu's order decides. None without a round.
std::optional<NextExercise> next_exercise(std::span<const RoundRecord> rounds, LocalTime now);

// The number a grade text stands for: "Note 2  gut" 2, "Note 1,3" 1.3; a round without a grade
// reached ("Ohne Bewertung") 6, below every grade. None for a round without grades (the words).
std::optional<double> grade_number(const RoundRecord& round);

// What the window tells first of one child.
struct ProgressOverview {
  bool any_round = false;  // the child has played at all
  WeekTally this_week;     // the calendar week of now, from Monday
  WeekTally last_week;
  std::vector<ExerciseStanding> exercises;  // with rounds in the period, in the menu's order
  std::optional<NextExercise> next;
  int future_rounds = 0;  // rounds later than now with a day's grace, left out of all the above
  int skipped_rows = 0;   // rows of the record left out for values out of range
};

// What the overview of a child's period is worked out from, as the record's reader gives it.
struct OverviewReading {
  PeriodSummary period;             // the period's exercises, its future rounds and rows left out
  std::vector<DayTally> days;       // the child's tallies of the days of overview_days
  std::vector<RoundRecord> recent;  // each exercise's last round and the rounds of that day
                                    // before it, in the order played
};

// The local days whose tallies the overview of `period` at `now` reads: from last week's Monday,
// or from the first day the trend compares if that is earlier, up to today.
struct DaySpan {
  LocalDay first = 0;
  LocalDay last = 0;
};
DaySpan overview_days(Period period, LocalTime now);

// The overview of the child of `reading`; the exercises' standings are of `period`. The trend
// compares the local days of the period up to today against as many days before them.
ProgressOverview make_overview(const OverviewReading& reading, Period period, LocalTime now);

// The range of a chart's value axis.
struct ChartRange {
  int lowest = 0;
  int highest = 1;

  friend bool operator==(const ChartRange&, const ChartRange&) = default;
};

// The range a chart of `exercise` over `days` shows, from 0: the arithmetic's up to its fifteen
// points, the words' up to the words shown, the path's seconds and the memory's failed attempts
// up to a tenth (at least one) above the largest figure of the days.
ChartRange chart_range(std::string_view exercise, std::span<const DayResult> days);
