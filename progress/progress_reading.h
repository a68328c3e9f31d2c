// SPDX-License-Identifier: GPL-3.0-or-later
// What the progress window's overview and chart read of a child, the same way from whatever
// answers the record's reader's queries: the record's file (HistoryReader) or a child's rounds
// held in memory (ListedRounds). Runs on a worker thread.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "progress_source.h"

// 0001-01-01, the first day a valid time can have: where the chart of all rounds begins.
inline constexpr LocalDay kFirstDayOfAll = -719'162;

// The overview's reading of the player's period: the summary, the tallies of the days it
// compares, and each exercise's latest rounds, for what to practise next.
template <typename Reader>
std::optional<OverviewReading> read_overview(Reader& reader, const ProgressQuery& query) {
  OverviewReading reading;
  const auto summary = reader.period_summary(query.player, query.period, query.now);
  const DaySpan days = overview_days(query.period, query.now);
  auto tallies = reader.day_tallies(query.player, days.first, days.last, query.now);
  const auto last = reader.last_rounds(query.player, query.now);
  if (!summary || !tallies || !last) return std::nullopt;
  reading.period = *summary;
  reading.days = std::move(*tallies);
  for (const RoundRecord& round : *last) {
    const auto of_day =
        reader.rounds_of_day(query.player, round.exercise, local_day(round.played_at));
    if (!of_day) return std::nullopt;
    // Up to the last round: a round of the same day later than now's grace is none of them.
    for (const RoundRecord& earlier : *of_day) {
      reading.recent.push_back(earlier);
      if (earlier == round) break;
    }
  }
  std::ranges::stable_sort(reading.recent, {},
                           [](const RoundRecord& round) { return round.played_at.utc_seconds; });
  return reading;
}

// The overview of the query's player and the first page of their rounds, which the window asks
// for next, read together, so that another copy's round between them cannot make the two
// disagree.
struct OverviewWithPage {
  std::optional<ProgressOverview> overview;
  std::optional<RoundPage> first_page;
};

template <typename Reader>
OverviewWithPage read_overview_with_page(Reader& reader, const ProgressQuery& query) {
  std::optional<OverviewReading> reading;
  OverviewWithPage read;
  reader.read_together([&] {
    reading = read_overview(reader, query);
    read.first_page =
        reader.rounds_page(query.player, query.period, query.now, std::nullopt, kRoundsPerPage);
  });
  if (reading) read.overview = make_overview(*reading, query.period, query.now);
  return read;
}

// The days of `exercise` in the period, the latest with their rounds.
template <typename Reader>
std::optional<std::vector<DayResult>> read_days(Reader& reader, const ProgressQuery& query,
                                                const std::string& exercise) {
  const PeriodBounds bounds = bounds_of(query.period, query.now);
  const LocalDay first =
      bounds.from ? local_day({*bounds.from, query.now.utc_offset_minutes}) : kFirstDayOfAll;
  const auto tallies = reader.day_tallies(query.player, first, local_day(query.now), query.now);
  if (!tallies) return std::nullopt;
  std::vector<DayResult> days = tallied_days(*tallies, exercise);
  const std::size_t told_whole =
      days.size() - std::min(days.size(), static_cast<std::size_t>(kChartDaysWithRounds));
  for (auto day = days.begin() + static_cast<std::ptrdiff_t>(told_whole); day != days.end();
       ++day) {
    const auto rounds = reader.rounds_of_day(query.player, exercise, day->day);
    if (!rounds) return std::nullopt;
    std::vector<DayResult> read = day_results(*rounds);
    if (read.size() == 1) *day = std::move(read.front());
  }
  return days;
}
