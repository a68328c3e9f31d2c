// SPDX-License-Identifier: GPL-3.0-or-later
// Weeks, days, trends and the next exercise of one child's rounds.
#include "progress_overview.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "arithmetic_exercise.h"
#include "exercise_catalogue.h"

namespace {

// 1970-01-01, day 0, was a Thursday: three days after a Monday.
constexpr LocalDay kDaysFromMondayOfDay0 = 3;
// The grade number of a round that reached no grade.
constexpr double kNoGradeReached = 6;
// A change of the mean smaller than this share of the earlier mean, or than half a unit, is none.
constexpr double kLeastChangeShare = 0.05;
constexpr double kLeastChange = 0.5;

// Whether `a` is a better round than `b` of the same family.
bool is_better(const RoundRecord& a, const RoundRecord& b, Better better) {
  // Strictly better: an equal figure never wins, so whichever round was seen first stays the best.
  return better == Better::higher ? a.figure > b.figure : a.figure < b.figure;
}

// An exercise with no family figure is taken as one where a higher figure is better.
Better better_of(std::string_view exercise) {
  const std::optional<FamilyFigure> figure = family_figure_of(exercise);
  return figure ? figure->better : Better::higher;
}

// How many local days up to today a period's trend compares against as many before them.
int trend_days(Period period) {
  // Even for all rounds the trend needs a bounded window, so Period::all falls through to
  // kTrendDaysOfAllRounds.
  switch (period) {
    case Period::last_7_days:
      return 7;
    case Period::last_30_days:
      return 30;
    case Period::all:
      break;
  }
  return kTrendDaysOfAllRounds;
}

// The trend of one exercise from its day tallies: the period's days against as many before.
Trend trend_from_tallies(std::span<const DayTally> tallies, std::string_view exercise,
                         Period period, LocalDay today) {
  const int days = trend_days(period);
  std::vector<DayResult> earlier;
  std::vector<DayResult> recent;
  for (DayResult& day : tallied_days(tallies, exercise)) {
    // With 7 days and today being day 100, recent takes days 94 to 100 and earlier takes days 87
    // to 93. Days after today, or on day 86 and before, are dropped.
    if (day.day > today || day.day <= today - 2 * days) continue;
    (day.day > today - days ? recent : earlier).push_back(std::move(day));
  }
  return trend_of(earlier, recent, better_of(exercise));
}

// Callers pass only non-empty spans, since trend_of returns before calling this when either side
// is empty.
double mean_of_day_bests(std::span<const DayResult> days) {
  double sum = 0;
  for (const DayResult& day : days) sum += day.best.figure;
  return sum / static_cast<double>(days.size());
}

// An exercise's place in the menu, which decides among equals.
std::size_t menu_place(std::string_view exercise) {
  // An exercise absent from the menu gets the place just past the menu's last entry.
  const auto entry = std::ranges::find(kExerciseEntries, exercise, &ExerciseEntry::caption);
  return static_cast<std::size_t>(entry - kExerciseEntries.begin());
}

// What the next exercise is chosen by, of one exercise the child has played.
struct PlayedExercise {
  std::string exercise;
  LocalTime last_played;
  std::optional<double> latest_grades;  // the mean of the latest graded rounds; none for words
};

std::vector<PlayedExercise> played_exercises(std::span<const RoundRecord> rounds) {
  // Keyed by menu place, so the map yields exercises in menu order. Each list keeps the order of
  // `rounds`, which must be the order played, since back() is taken as the latest.
  std::map<std::size_t, std::vector<const RoundRecord*>> by_exercise;  // in the menu's order
  for (const RoundRecord& round : rounds) by_exercise[menu_place(round.exercise)].push_back(&round);
  std::vector<PlayedExercise> played;
  for (const auto& [place, its_rounds] : by_exercise) {
    PlayedExercise exercise{its_rounds.back()->exercise, its_rounds.back()->played_at, {}};
    double sum = 0;
    int graded = 0;
    // Walks back from the latest round, skipping rounds without grades, until kLatestRoundsGraded
    // are counted. Latest grades 2, 3 and 6 (no grade reached), with an older 1 ignored, give 11 /
    // 3 ≈ 3.67.
    for (auto round = its_rounds.rbegin();
         round != its_rounds.rend() && graded < kLatestRoundsGraded; ++round) {
      if (const auto number = grade_number(**round)) {
        sum += *number;
        ++graded;
      }
    }
    // An exercise with no graded round, such as the words, keeps no mean and so does not compete
    // on grades.
    if (graded > 0) exercise.latest_grades = sum / graded;
    played.push_back(std::move(exercise));
  }
  return played;
}

}  // namespace

LocalDay monday_of(LocalDay day) {
  // C++ % keeps the sign of a negative day, so adding 7 and taking % again gives 0 to 6 days since
  // Monday. Day 0 gives 3, so its Monday is day -3. Day -5, a Saturday, gives (-2 + 7) % 7 = 5, so
  // its Monday is day -10.
  return day - (((day + kDaysFromMondayOfDay0) % 7) + 7) % 7;
}

WeekTally tally_week(std::span<const DayTally> tallies, LocalDay monday) {
  WeekTally tally;
  // A set, because several tallies, each carrying its own exercise, can share one day, and that
  // day must count once.
  std::set<LocalDay> days;
  std::int64_t seconds = 0;
  for (const DayTally& of_day : tallies) {
    // Only monday to monday + 6 count, and a tally without rounds adds nothing.
    if (of_day.day < monday || of_day.day >= monday + 7 || of_day.rounds == 0) continue;
    days.insert(of_day.day);
    seconds += of_day.seconds_played;
    tally.rounds += of_day.rounds;
  }
  tally.days = static_cast<int>(days.size());
  // Rounds half up: 89 seconds give 1 minute, and 90 seconds give 2.
  tally.minutes = static_cast<int>((seconds + 30) / 60);
  return tally;
}

std::vector<DayResult> day_results(std::span<const RoundRecord> rounds) {
  // An ordered map hands the days back in ascending order.
  std::map<LocalDay, DayResult> by_day;
  for (const RoundRecord& round : rounds) {
    const LocalDay day = local_day(round.played_at);
    // The first round of a day seeds its best with no rounds and a count of 0. The shared lines
    // below then add that round and count it, just as they do for every later round.
    auto [entry, is_new] = by_day.try_emplace(day, DayResult{day, round, {}, 0});
    if (!is_new && is_better(round, entry->second.best, better_of(round.exercise)))
      entry->second.best = round;
    entry->second.rounds.push_back(round);
    ++entry->second.rounds_played;
  }
  std::vector<DayResult> days;
  for (auto& [day, result] : by_day) days.push_back(std::move(result));
  return days;
}

std::vector<DayResult> tallied_days(std::span<const DayTally> tallies, std::string_view exercise) {
  std::vector<DayResult> days;
  for (const DayTally& tally : tallies) {
    // Only this exercise's tallies with rounds are kept. Each becomes a day whose best carries
    // just a time, the exercise and the tally's best figure, with no rounds listed but
    // rounds_played taken from the tally.
    if (tally.exercise != exercise || tally.rounds == 0) continue;
    RoundRecord best;
    best.played_at = {tally.day * kSecondsPerDay, 0};  // the day's midnight, as local_day reads it
    best.exercise = tally.exercise;
    best.figure = tally.best_figure;
    days.push_back({tally.day, std::move(best), {}, tally.rounds});
  }
  // Sorted by day, whatever order the tallies came in.
  std::ranges::sort(days, {}, &DayResult::day);
  return days;
}

Trend trend_of(std::span<const DayResult> earlier, std::span<const DayResult> recent,
               Better better) {
  if (earlier.empty() || recent.empty()) return Trend::unknown;
  const double before = mean_of_day_bests(earlier);
  const double now = mean_of_day_bests(recent);
  const double gain = better == Better::higher ? now - before : before - now;
  // The threshold grows with the earlier mean. With higher better, means 20 then 21.5 gain 1.5
  // against max(0.5, 1) = 1, so the trend is better. With lower better, 40 then 39 gain 1 against
  // 2, so it stays the same. The absolute value keeps a negative mean from giving a negative
  // threshold.
  const double least = std::max(kLeastChange, kLeastChangeShare * std::abs(before));
  if (gain >= least) return Trend::better;
  if (-gain >= least) return Trend::worse;
  return Trend::same;
}

std::optional<double> grade_number(const RoundRecord& round) {
  // A round without a grade field gives none. Any text other than "Note " followed by a digit from
  // 1 to 6 counts as no grade reached.
  if (!round.grade) return std::nullopt;
  const std::string_view grade = *round.grade;
  constexpr std::string_view kNote = "Note ";
  if (!grade.starts_with(kNote) || grade.size() <= kNote.size()) return kNoGradeReached;
  const char whole = grade[kNote.size()];
  if (whole < '1' || whole > '6') return kNoGradeReached;
  double number = whole - '0';
  // One decimal digit after a comma at index 6 is read: "Note 2,7" gives 2.7, "Note 2,75" also
  // gives 2.7, and "Note 2 gut" gives just 2.
  const std::size_t comma = kNote.size() + 1;
  if (grade.size() > comma + 1 && grade[comma] == ',' && grade[comma + 1] >= '0' &&
      grade[comma + 1] <= '9') {
    number += (grade[comma + 1] - '0') / 10.0;
  }
  return number;
}

std::optional<NextExercise> next_exercise(std::span<const RoundRecord> rounds, LocalTime now) {
  const std::vector<PlayedExercise> played = played_exercises(rounds);
  if (played.empty()) return std::nullopt;
  // In the menu's order already: the first of equals stays first.
  const auto played_longest_ago = [](const std::vector<const PlayedExercise*>& exercises) {
    // min_element returns the first of equal times, and the lists are in menu order, so the menu
    // breaks ties.
    return *std::ranges::min_element(exercises, {}, [](const PlayedExercise* exercise) {
      return exercise->last_played.utc_seconds;
    });
  };
  std::vector<const PlayedExercise*> all;
  std::vector<const PlayedExercise*> graded;
  for (const PlayedExercise& exercise : played) {
    all.push_back(&exercise);
    if (exercise.latest_grades) graded.push_back(&exercise);
  }
  const PlayedExercise* waiting = played_longest_ago(all);
  // The waiting rule comes first. When no exercise has grades, as with only words played, the one
  // played longest ago is chosen too.
  if (local_day(now) - local_day(waiting->last_played) >= kDaysUntilPractiseAgain || graded.empty())
    return NextExercise{waiting->exercise, NextReason::longest_unplayed};
  // A higher grade number is weaker, up to 6 for no grade reached, so the weakest mean is the
  // largest.
  const double weakest =
      *(*std::ranges::max_element(graded, {}, [](const PlayedExercise* exercise) {
         return *exercise->latest_grades;
       }))->latest_grades;
  // Only exercises sharing the weakest mean remain, and the one among them played longest ago
  // wins. Example with today being day 14: A has mean 2.0, last played day 10; B has 3.5, day 12;
  // C has 3.5, day 11. A has waited only 4 days, so B and C remain, and C, played earlier, comes
  // next.
  std::erase_if(graded, [weakest](const PlayedExercise* exercise) {
    return *exercise->latest_grades < weakest;
  });
  return NextExercise{played_longest_ago(graded)->exercise, NextReason::weakest_grades};
}

DaySpan overview_days(Period period, LocalTime now) {
  const LocalDay today = local_day(now);
  // Starts early enough for both last week and the trend's earlier half. Today being day 100 with
  // 30 days gives min(88, 41) = 41. With 7 days it gives min(88, 87) = 87, the first earlier day
  // trend_from_tallies keeps.
  return {std::min(monday_of(today) - 7, today - 2 * trend_days(period) + 1), today};
}

ProgressOverview make_overview(const OverviewReading& reading, Period period, LocalTime now) {
  ProgressOverview overview;
  // Judged by recent, which holds each exercise's last round.
  overview.any_round = !reading.recent.empty();
  const LocalDay today = local_day(now);
  const LocalDay monday = monday_of(today);
  overview.this_week = tally_week(reading.days, monday);
  overview.last_week = tally_week(reading.days, monday - 7);
  // Standings follow the summary's order of exercises. Each trend comes from the same day tallies
  // the weeks are counted from.
  for (const ExerciseSummary& summary : reading.period.exercises) {
    overview.exercises.push_back(
        {summary.exercise, summary.rounds, summary.last, summary.best,
         trend_from_tallies(reading.days, summary.exercise, period, today)});
  }
  // recent is sorted by time of play, which played_exercises needs to find each exercise's latest
  // round.
  overview.next = next_exercise(reading.recent, now);
  overview.future_rounds = reading.period.future_rounds;
  overview.skipped_rows = reading.period.skipped_rows;
  return overview;
}

ChartRange chart_range(std::string_view exercise, std::span<const DayResult> days) {
  int largest = 0;
  int words_shown = 0;
  for (const DayResult& day : days) {
    // The day's best counts as well as every listed round, since tallied days list no rounds.
    largest = std::max(largest, day.best.figure);
    for (const RoundRecord& round : day.rounds) {
      largest = std::max(largest, round.figure);
      if (round.words) words_shown = std::max(words_shown, round.words->shown);
    }
  }
  const std::optional<FamilyFigure> figure = family_figure_of(exercise);
  // An exercise with no family figure is charted like the path.
  const ExerciseFamily family = figure ? figure->family : ExerciseFamily::path;
  switch (family) {
    case ExerciseFamily::arithmetic:
      return {0, kArithmeticTaskCount};
    case ExerciseFamily::words:
      return {0, std::max({1, words_shown, largest})};
    case ExerciseFamily::path:
    case ExerciseFamily::memory:
      break;
  }
  // Adds a tenth of the largest, rounded up and at least 1: 42 gives 42 + 5 = 47, 5 gives 6, and 0
  // gives 1.
  return {0, largest + std::max(1, (largest + 9) / 10)};
}
