// SPDX-License-Identifier: GPL-3.0-or-later
// ListedRounds: rounds held in memory (a child's rounds read whole from the school server),
// asked as the record's reader is asked, so that the progress window works out its overview,
// chart and pages from them as it does from the record's file. And the tallies per day of a
// list of rounds, as the record keeps them beside its rounds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "history_reader.h"
#include "history_store.h"
#include "local_time.h"
#include "round_record.h"
#include "rounds_export.h"

// The tallies per local day and exercise of `rounds` (of one player), by day and then in the
// menu's order, as the record counts each round into its day's tally.
std::vector<DayTally> day_tallies_of(std::span<const RoundRecord> rounds);

class ListedRounds {
 public:
  // Holds `rounds`, of any players, given in the order they arrived; ordered by the time played,
  // and among rounds of the same second by that order, which the cursors of pages count as
  // rows. Rounds out of what the game records (see is_recordable) are left out and counted.
  explicit ListedRounds(std::vector<RoundRecord> rounds);

  // Each query answers as HistoryReader's of the same name, for a player named exactly so; the
  // rounds being in memory, never none.

  std::optional<int> round_count(std::string_view player) const;
  std::optional<PeriodSummary> period_summary(std::string_view player, Period period,
                                              LocalTime now) const;
  std::optional<std::vector<DayTally>> day_tallies(std::string_view player, std::int64_t first_day,
                                                   std::int64_t last_day, LocalTime now) const;
  std::optional<std::vector<RoundRecord>> last_rounds(std::string_view player, LocalTime now) const;
  std::optional<RoundPage> rounds_page(std::string_view player, Period period, LocalTime now,
                                       std::optional<RoundCursor> after, int count) const;
  std::optional<std::vector<RoundRecord>> rounds_of_day(std::string_view player,
                                                        std::string_view exercise,
                                                        std::int64_t day) const;
  std::optional<std::vector<RoundRecord>> future_rounds(std::string_view player,
                                                        LocalTime now) const;

  // Writes the chosen rounds, in the order played, to `target` as the record's export does; the
  // file appears whole or not at all.
  ExportResult export_csv(const std::filesystem::path& target, const ExportChoice& choice) const;

  // Runs `reads`: the rounds do not change between them.
  void read_together(const std::function<void()>& reads) const { reads(); }

  // How many rounds were left out for values out of range.
  int skipped_rows() const { return skipped_rows_; }

 private:
  // The rounds of the player (of every player when none) played from `from` (from the first
  // when none) up to `until` (to the last when none), in the order played.
  std::vector<RoundRecord> rounds_of(std::optional<std::string_view> player,
                                     std::optional<std::int64_t> from,
                                     std::optional<std::int64_t> until) const;

  std::vector<RoundRecord> rounds_;  // in the order played; a round's place is its row
  int skipped_rows_ = 0;
};
