// SPDX-License-Identifier: GPL-3.0-or-later
// The progress window's questions, answered from the record's rounds of one player.
#include "progress_source.h"

#include <algorithm>
#include <iterator>

RecordProgressSource::RecordProgressSource(RoundRecorder& recorder)
    : read_rounds_([&recorder](const std::string& player, LocalTime now) {
        return recorder.store().rounds(player, Period::all, now);
      }) {}

void RecordProgressSource::overview(const ProgressQuery& query, Answer<ProgressOverview> done) {
  done(make_overview(rounds_of(query), query.period, query.now));
}

void RecordProgressSource::exercise_days(const ProgressQuery& query, const std::string& exercise,
                                         Answer<std::vector<DayResult>> done) {
  std::vector<RoundRecord> of_exercise;
  std::ranges::copy_if(rounds_in_period(rounds_of(query), query.period, query.now),
                       std::back_inserter(of_exercise),
                       [&](const RoundRecord& round) { return round.exercise == exercise; });
  done(day_results(of_exercise));
}

void RecordProgressSource::rounds(const ProgressQuery& query,
                                  Answer<std::vector<RoundRecord>> done) {
  std::vector<RoundRecord> newest_first =
      rounds_in_period(rounds_of(query), query.period, query.now);
  std::ranges::reverse(newest_first);
  done(newest_first);
}

void RecordProgressSource::round_count(const ProgressQuery& query, Answer<std::size_t> done) {
  done(rounds_of(query).size());
}

const std::vector<RoundRecord>& RecordProgressSource::rounds_of(const ProgressQuery& query) {
  if (!read_ || read_->player != query.player || read_->now != query.now) {
    read_ = Read{query.player, query.now, read_rounds_(query.player, query.now)};
  }
  return read_->rounds;
}
