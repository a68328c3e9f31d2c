// SPDX-License-Identifier: GPL-3.0-or-later
// The progress window's questions, answered by the record's reader on a worker thread.
#include "progress_source.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "wworker.h"

namespace {

// 0001-01-01, the first day a valid time can have: where the chart of all rounds begins.
constexpr LocalDay kFirstDayOfAll = -719'162;

// The overview's reading of the player's period: the summary, the tallies of the days it
// compares, and each exercise's latest rounds, for what to practise next.
std::optional<OverviewReading> read_overview(HistoryReader& reader, const ProgressQuery& query) {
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

// The days of `exercise` in the period, the latest with their rounds.
std::optional<std::vector<DayResult>> read_days(HistoryReader& reader, const ProgressQuery& query,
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

}  // namespace

ReaderProgressSource::ReaderProgressSource(std::optional<std::filesystem::path> file)
    : file_(std::move(file)),
      reader_(file_ ? std::make_unique<HistoryReader>(*file_) : nullptr),
      worker_(std::make_unique<WWorker>()) {}

ReaderProgressSource::~ReaderProgressSource() {
  // The workers end first: their jobs use the readers.
  side_worker_.reset();
  worker_.reset();
}

HistoryReader* ReaderProgressSource::side_reader() {
  if (!side_worker_) {
    if (file_) side_reader_ = std::make_unique<HistoryReader>(*file_);
    side_worker_ = std::make_unique<WWorker>();
  }
  return side_reader_.get();
}

template <typename T>
void ReaderProgressSource::ask(std::function<std::optional<T>(HistoryReader&)> read,
                               Answer<T> done) {
  HistoryReader* reader = reader_.get();
  worker_->run<Reading<T>>(
      [reader, read = std::move(read)]() -> Reading<T> {
        // A record kept in memory alone has nothing in a file to read.
        if (!reader) return {T{}};
        std::optional<T> value = read(*reader);
        return {std::move(value), value ? std::nullopt : reader->problem()};
      },
      std::move(done));
}

void ReaderProgressSource::overview(const ProgressQuery& query, Answer<ProgressOverview> done) {
  ask<ProgressOverview>(
      [this, query](HistoryReader& reader) -> std::optional<ProgressOverview> {
        std::optional<OverviewReading> reading;
        // The first page of rounds, which the window asks for next, is read with the overview,
        // so that another copy's round between them cannot make the two disagree.
        reader.read_together([&] {
          reading = read_overview(reader, query);
          read_with_overview_ = {query, reader.rounds_page(query.player, query.period, query.now,
                                                           std::nullopt, kRoundsPerPage)};
        });
        if (!reading) return std::nullopt;
        return make_overview(*reading, query.period, query.now);
      },
      std::move(done));
}

void ReaderProgressSource::exercise_days(const ProgressQuery& query, const std::string& exercise,
                                         Answer<std::vector<DayResult>> done) {
  ask<std::vector<DayResult>>(
      [query, exercise](HistoryReader& reader) { return read_days(reader, query, exercise); },
      std::move(done));
}

void ReaderProgressSource::rounds_page(const ProgressQuery& query, std::optional<RoundCursor> after,
                                       Answer<RoundPage> done) {
  ask<RoundPage>(
      [this, query, after](HistoryReader& reader) {
        std::optional<FirstPage> first = std::exchange(read_with_overview_, std::nullopt);
        if (!after && first && first->query == query && first->page) return first->page;
        return reader.rounds_page(query.player, query.period, query.now, after, kRoundsPerPage);
      },
      std::move(done));
}

void ReaderProgressSource::future_rounds(const ProgressQuery& query,
                                         Answer<std::vector<RoundRecord>> done) {
  ask<std::vector<RoundRecord>>(
      [query](HistoryReader& reader) { return reader.future_rounds(query.player, query.now); },
      std::move(done));
}

void ReaderProgressSource::round_count(const ProgressQuery& query, Answer<std::size_t> done) {
  ask<std::size_t>(
      [query](HistoryReader& reader) -> std::optional<std::size_t> {
        const auto count = reader.round_count(query.player);
        if (!count) return std::nullopt;
        return static_cast<std::size_t>(*count);
      },
      std::move(done));
}

void ReaderProgressSource::export_rounds(const ProgressQuery& query,
                                         const std::filesystem::path& target, CsvDialect dialect,
                                         std::function<void(ExportResult)> done) {
  HistoryReader* reader = side_reader();
  const ExportChoice choice{dialect, query.player, bounds_of(query.period, query.now)};
  side_worker_->run<ExportResult>(
      [reader, target, choice] {
        return reader ? reader->export_csv(target, choice) : ExportResult{ExportOutcome::no_record};
      },
      std::move(done));
}

void ReaderProgressSource::check_whole_file(std::function<void(FileCheck)> done) {
  HistoryReader* reader = side_reader();
  side_worker_->run<FileCheck>(
      [reader] { return reader ? reader->check_whole_file() : FileCheck::sound; }, std::move(done));
}

void ReaderProgressSource::drop_waiting() {
  worker_->drop_waiting();
}

bool ReaderProgressSource::is_busy() const {
  return worker_->is_busy() || (side_worker_ && side_worker_->is_busy());
}
