// SPDX-License-Identifier: GPL-3.0-or-later
// The progress window's questions, answered by the record's reader on a worker thread.
#include "progress_source.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "progress_reading.h"
#include "wworker.h"

// Without a file no reader is made, yet the worker still is, so every question is answered through
// the same path.
ReaderProgressSource::ReaderProgressSource(std::optional<std::filesystem::path> file)
    : file_(std::move(file)),
      reader_(file_ ? std::make_unique<HistoryReader>(*file_) : nullptr),
      worker_(std::make_unique<WWorker>()) {}

ReaderProgressSource::~ReaderProgressSource() {
  // The workers end first: their jobs use the readers.
  side_worker_.reset();
  // Ending the workers in the body, before any member is destroyed, also keeps read_with_overview_
  // alive for jobs that reach it through this. Left to the default order, that member would go
  // first, being declared last.
  worker_.reset();
}

HistoryReader* ReaderProgressSource::side_reader() {
  if (!side_worker_) {
    // side_worker_ marks that the side pair was begun, so with no file the worker is made once and
    // the reader stays null.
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
        // A brace list initialises left to right, and a moved-from optional still tells whether it
        // held a value, so the test sees the read's outcome. The reader's problem is asked only
        // when the read failed.
        return {std::move(value), value ? std::nullopt : reader->problem()};
      },
      std::move(done));
}

void ReaderProgressSource::overview(const ProgressQuery& query, Answer<ProgressOverview> done) {
  ask<ProgressOverview>(
      [this, query](HistoryReader& reader) -> std::optional<ProgressOverview> {
        OverviewWithPage read = read_overview_with_page(reader, query);
        // The page is kept even when the overview failed. The next first-page question for this
        // same query takes it.
        read_with_overview_ = {query, std::move(read.first_page)};
        return std::move(read.overview);
      },
      std::move(done));
}

void ReaderProgressSource::exercise_days(const ProgressQuery& query, const std::string& exercise,
                                         Answer<std::vector<DayResult>> done) {
  // query and exercise are captured by value, because the job runs after this call returns.
  ask<std::vector<DayResult>>(
      [query, exercise](HistoryReader& reader) { return read_days(reader, query, exercise); },
      std::move(done));
}

void ReaderProgressSource::rounds_page(const ProgressQuery& query, std::optional<RoundCursor> after,
                                       Answer<RoundPage> done) {
  ask<RoundPage>(
      [this, query, after](HistoryReader& reader) {
        // The kept page is taken and cleared at once, so it serves one question at most. Another
        // query, a page after a cursor, or a missing page reads afresh.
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
  // The period's bounds are fixed on the calling thread, before the job is queued.
  const ExportChoice choice{dialect, query.player, bounds_of(query.period, query.now)};
  side_worker_->run<ExportResult>(
      [reader, target, choice] {
        // Without a file the export reports no record, and the check below reports sound.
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
  // Only the main worker's waiting questions are dropped. Exports and checks on the side worker go
  // on.
  worker_->drop_waiting();
}

bool ReaderProgressSource::is_busy() const {
  // The side worker counts only once it has begun.
  return worker_->is_busy() || (side_worker_ && side_worker_->is_busy());
}
