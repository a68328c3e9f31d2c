// SPDX-License-Identifier: GPL-3.0-or-later
// ProgressSource: the one way the window "Fortschritt" reads the record, for its overview, its
// chart, its table of rounds, its export and the check of the whole file. Each answer is handed
// to a callback on the GUI thread, later, so that the window never waits for the disk;
// ReaderProgressSource reads through a reader of its own on a worker thread (and
// ServerProgressSource a child's rounds on the school server).
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "history_reader.h"
#include "progress_overview.h"
#include "server_record.h"

class WWorker;

// Whose rounds the window shows, of which period, at what time.
struct ProgressQuery {
  std::string player;
  Period period = Period::all;
  LocalTime now;

  friend bool operator==(const ProgressQuery&, const ProgressQuery&) = default;
};

// An answer read from the record, or from the school server; none, with the problem when it is
// known, when it could not be read.
template <typename T>
struct Reading {
  std::optional<T> value;
  std::optional<HistoryProblem> problem = std::nullopt;
  std::optional<ServerProblem> server_problem = std::nullopt;  // of a reading from the server
};

// How many rounds the table of rounds is given at a time.
inline constexpr int kRoundsPerPage = 200;
// How many of a chart's latest days tell each of their rounds, a week: the days before tell
// their count and their best alone, so that a chart of a long period reads a week's rounds.
inline constexpr int kChartDaysWithRounds = 7;

class ProgressSource {
 public:
  template <typename T>
  using Answer = std::function<void(Reading<T>)>;

  virtual ~ProgressSource() = default;

  // The overview of the query's player (see make_overview).
  virtual void overview(const ProgressQuery& query, Answer<ProgressOverview> done) = 0;
  // The days of one exercise in the period, each with its best, its latest days with their
  // rounds (see kChartDaysWithRounds).
  virtual void exercise_days(const ProgressQuery& query, const std::string& exercise,
                             Answer<std::vector<DayResult>> done) = 0;
  // A page of the period's rounds, newest first, after `after` (from the newest when none).
  virtual void rounds_page(const ProgressQuery& query, std::optional<RoundCursor> after,
                           Answer<RoundPage> done) = 0;
  // The player's rounds later than the query's now with a day's grace, in the order played.
  virtual void future_rounds(const ProgressQuery& query, Answer<std::vector<RoundRecord>> done) = 0;
  // How many rounds of the query's player the record holds, of every period.
  virtual void round_count(const ProgressQuery& query, Answer<std::size_t> done) = 0;
  // Writes the rounds of the query's player and period to `target` in `dialect`.
  virtual void export_rounds(const ProgressQuery& query, const std::filesystem::path& target,
                             CsvDialect dialect, std::function<void(ExportResult)> done) = 0;
  // Reads every page of the record's file, at a quiet moment.
  virtual void check_whole_file(std::function<void(FileCheck)> done) = 0;
  // Drops the questions not yet begun: their answers no longer matter.
  virtual void drop_waiting() = 0;
  // Whether a question is still being read or its answer not yet handed over.
  virtual bool is_busy() const = 0;
};

// Answers from a reader of the record's file of its own, on a thread of its own: the answers
// come on the GUI thread, none once the source is gone. The export and the check of the whole
// file, which take as long as the file is large, run beside on a reader and thread of their
// own: the window's questions never wait for them, nor are they dropped with those.
class ReaderProgressSource final : public ProgressSource {
 public:
  // Reads `file`; none: the record is kept in memory by the game alone, so nothing is there to
  // read and every answer is empty.
  explicit ReaderProgressSource(std::optional<std::filesystem::path> file);
  ~ReaderProgressSource() override;

  void overview(const ProgressQuery& query, Answer<ProgressOverview> done) override;
  void exercise_days(const ProgressQuery& query, const std::string& exercise,
                     Answer<std::vector<DayResult>> done) override;
  void rounds_page(const ProgressQuery& query, std::optional<RoundCursor> after,
                   Answer<RoundPage> done) override;
  void future_rounds(const ProgressQuery& query, Answer<std::vector<RoundRecord>> done) override;
  void round_count(const ProgressQuery& query, Answer<std::size_t> done) override;
  void export_rounds(const ProgressQuery& query, const std::filesystem::path& target,
                     CsvDialect dialect, std::function<void(ExportResult)> done) override;
  void check_whole_file(std::function<void(FileCheck)> done) override;
  void drop_waiting() override;
  bool is_busy() const override;

 private:
  // Runs `read` on the worker with the reader, then `done` with its answer on the GUI thread.
  template <typename T>
  void ask(std::function<std::optional<T>(HistoryReader&)> read, Answer<T> done);

  // The reader and thread of the export and the check, begun at the first of them.
  HistoryReader* side_reader();

  std::optional<std::filesystem::path> file_;
  // Each reader is declared before its worker, which uses it to the end of its last job.
  std::unique_ptr<HistoryReader> reader_;
  std::unique_ptr<WWorker> worker_;
  std::unique_ptr<HistoryReader> side_reader_;
  std::unique_ptr<WWorker> side_worker_;

  // The first page of rounds of a query, read with its overview on the worker and taken there
  // by the question for it that follows; only the worker's thread touches it.
  struct FirstPage {
    ProgressQuery query;
    std::optional<RoundPage> page;
  };
  std::optional<FirstPage> read_with_overview_;
};
