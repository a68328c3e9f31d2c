// SPDX-License-Identifier: GPL-3.0-or-later
// The reader's queries answered from rounds in memory.
#include "listed_rounds.h"

#include <algorithm>
#include <map>
#include <utility>

#include "round_reading.h"
#include "rounds_csv.h"

namespace {

// The place of the exercise in the menu's order, which orders the tallies of a day.
std::size_t menu_place(std::string_view exercise) {
  // An exercise missing from the catalogue gets the catalogue's size as its place, because find
  // then returns the end, so within its day it sorts after every listed exercise.
  const auto entries = ExerciseCatalogue::all_entries();
  return static_cast<std::size_t>(std::ranges::find(entries, exercise, &ExerciseEntry::caption) -
                                  entries.begin());
}

// For a family whose better figure is lower, the smaller figure wins. Otherwise, including an
// exercise with no family figure, the larger wins. The comparison is strict, so an equal figure
// never replaces the earlier best.
bool is_better(std::string_view exercise, int figure, int than) {
  const std::optional<FamilyFigure> family = family_figure_of(exercise);
  const bool lower = family && family->better == Better::lower;
  return lower ? figure < than : figure > than;
}

}  // namespace

// The map is keyed by local day and then menu place, so walking it yields the tallies by day and
// then in the menu's order. try_emplace seeds a new tally with the first round's figure as its
// best and zero counts, and that round is then counted like every other. For example, figures 7
// then 9 on one day of a higher-is-better exercise give a best of 7 after one round, then 9 after
// two.
std::vector<DayTally> day_tallies_of(std::span<const RoundRecord> rounds) {
  std::map<std::pair<std::int64_t, std::size_t>, DayTally> by_day;
  for (const RoundRecord& round : rounds) {
    const std::int64_t day = local_day(round.played_at);
    const auto [place, added] = by_day.try_emplace(
        {day, menu_place(round.exercise)}, DayTally{day, round.exercise, 0, round.figure, 0, 0});
    DayTally& tally = place->second;
    ++tally.rounds;
    if (is_better(round.exercise, round.figure, tally.best_figure))
      tally.best_figure = round.figure;
    // An untimed round still adds to rounds, but to neither timed_rounds nor seconds_played.
    if (round.duration_seconds) {
      ++tally.timed_rounds;
      tally.seconds_played += *round.duration_seconds;
    }
  }
  std::vector<DayTally> tallies;
  tallies.reserve(by_day.size());
  for (auto& [key, tally] : by_day) tallies.push_back(std::move(tally));
  return tallies;
}

// stable_sort orders by the second played and keeps arrival order among rounds of the same second.
// That fixes each round's index in rounds_ as the row that page cursors compare.
ListedRounds::ListedRounds(std::vector<RoundRecord> rounds) {
  for (RoundRecord& round : rounds) {
    if (is_recordable(round)) {
      rounds_.push_back(std::move(round));
    } else {
      ++skipped_rows_;
    }
  }
  std::ranges::stable_sort(rounds_, {},
                           [](const RoundRecord& round) { return round.played_at.utc_seconds; });
}

// Both bounds are inclusive. The scan keeps the played order of rounds_.
std::vector<RoundRecord> ListedRounds::rounds_of(std::optional<std::string_view> player,
                                                 std::optional<std::int64_t> from,
                                                 std::optional<std::int64_t> until) const {
  std::vector<RoundRecord> rounds;
  for (const RoundRecord& round : rounds_) {
    const std::int64_t at = round.played_at.utc_seconds;
    if ((!player || round.player == *player) && (!from || at >= *from) && (!until || at <= *until))
      rounds.push_back(round);
  }
  return rounds;
}

// Counts only rounds whose player matches exactly.
std::optional<int> ListedRounds::round_count(std::string_view player) const {
  return static_cast<int>(std::ranges::count(rounds_, player, &RoundRecord::player));
}

// Future rounds start one second after the period's end, so a round played exactly at until lies
// in the period and is not future. skipped_rows is the count for the whole list, not for this
// player or period.
std::optional<PeriodSummary> ListedRounds::period_summary(std::string_view player, Period period,
                                                          LocalTime now) const {
  const PeriodBounds bounds = bounds_of(period, now);
  PeriodSummary summary;
  summary.exercises = summaries_of(rounds_of(player, bounds.from, bounds.until));
  summary.future_rounds =
      static_cast<int>(rounds_of(player, bounds.until + 1, std::nullopt).size());
  summary.skipped_rows = skipped_rows_;
  return summary;
}

std::optional<std::vector<DayTally>> ListedRounds::day_tallies(std::string_view player,
                                                               std::int64_t first_day,
                                                               std::int64_t last_day,
                                                               LocalTime now) const {
  // The day of now with a day's grace, as every period ends.
  const std::int64_t last_but_future = std::min(last_day, local_day(now) + 1);
  // Tallies are built from all the player's rounds and then cut to the days asked. The upper bound
  // is the smaller of last_day and the day after today: with last_day 100 and today 40, days up to
  // 41 stay.
  std::vector<DayTally> tallies = day_tallies_of(rounds_of(player, std::nullopt, std::nullopt));
  std::erase_if(tallies, [&](const DayTally& tally) {
    return tally.day < first_day || tally.day > last_but_future;
  });
  return tallies;
}

// Each exercise summary's last round, taken only from rounds no later than the all period's end,
// so future rounds are left out.
std::optional<std::vector<RoundRecord>> ListedRounds::last_rounds(std::string_view player,
                                                                  LocalTime now) const {
  std::vector<RoundRecord> last_rounds;
  for (const ExerciseSummary& summary :
       summaries_of(rounds_of(player, std::nullopt, bounds_of(Period::all, now).until))) {
    last_rounds.push_back(summary.last);
  }
  return last_rounds;
}

// Walks rows from the newest back. When the page already holds count rounds and one more matches,
// next becomes the cursor of the last round taken. So with count 2 and three matching rounds, next
// points at the second one taken. With no further match, next stays none.
std::optional<RoundPage> ListedRounds::rounds_page(std::string_view player, Period period,
                                                   LocalTime now, std::optional<RoundCursor> after,
                                                   int count) const {
  const PeriodBounds bounds = bounds_of(period, now);
  RoundPage page;
  std::optional<RoundCursor> last_taken;
  // Newest first: by time, and among rounds of the same second by row, both going down.
  for (auto row = static_cast<std::int64_t>(rounds_.size()) - 1; row >= 0; --row) {
    const RoundRecord& round = rounds_[static_cast<std::size_t>(row)];
    const std::int64_t at = round.played_at.utc_seconds;
    if (round.player != player || at > bounds.until || (bounds.from && at < *bounds.from)) continue;
    // Skips every round at or after the cursor in (time, row) order, so a page starts strictly
    // below the last round of the page before.
    if (after && std::pair(at, row) >= std::pair(after->played_at, after->row)) continue;
    if (page.rounds.size() >= static_cast<std::size_t>(std::max(count, 0))) {
      page.next = last_taken;
      break;
    }
    page.rounds.push_back(round);
    last_taken = RoundCursor{at, row};
  }
  return page;
}

// No period bound applies here; any day, even a future one, is matched by local day and exact
// exercise name.
std::optional<std::vector<RoundRecord>> ListedRounds::rounds_of_day(std::string_view player,
                                                                    std::string_view exercise,
                                                                    std::int64_t day) const {
  std::vector<RoundRecord> rounds = rounds_of(player, std::nullopt, std::nullopt);
  std::erase_if(rounds, [&](const RoundRecord& round) {
    return round.exercise != exercise || local_day(round.played_at) != day;
  });
  return rounds;
}

std::optional<std::vector<RoundRecord>> ListedRounds::future_rounds(std::string_view player,
                                                                    LocalTime now) const {
  return rounds_of(player, bounds_of(Period::all, now).until + 1, std::nullopt);
}

// The period's bounds are inclusive, as in rounds_of. The skipped count reported covers the whole
// list, and the failure reason is a fixed text.
ExportResult ListedRounds::export_csv(const std::filesystem::path& target,
                                      const ExportChoice& choice) const {
  const std::optional<std::string_view> player =
      choice.player ? std::optional<std::string_view>(*choice.player) : std::nullopt;
  const std::vector<RoundRecord> rounds =
      choice.period ? rounds_of(player, choice.period->from, choice.period->until)
                    : rounds_of(player, std::nullopt, std::nullopt);
  if (!write_file_atomically(target, rounds_csv(rounds, choice.dialect))) {
    return {ExportOutcome::cannot_write_file, "the file could not be written", skipped_rows_};
  }
  return {ExportOutcome::written, {}, skipped_rows_};
}
