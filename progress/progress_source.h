// SPDX-License-Identifier: GPL-3.0-or-later
// ProgressSource: the one way the window "Fortschritt" reads the record, for its overview, its
// chart and its table of rounds. Each answer is handed to a callback on the GUI thread, now or
// later, so that a source may read off the GUI thread without the window knowing;
// RecordProgressSource reads the record's rounds at once, through the recorder.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "progress_overview.h"
#include "round_recorder.h"

// Whose rounds the window shows, of which period, at what time.
struct ProgressQuery {
  std::string player;
  Period period = Period::all;
  LocalTime now;

  friend bool operator==(const ProgressQuery&, const ProgressQuery&) = default;
};

class ProgressSource {
 public:
  template <typename T>
  using Answer = std::function<void(const T&)>;

  virtual ~ProgressSource() = default;

  // The overview of the query's player (see make_overview).
  virtual void overview(const ProgressQuery& query, Answer<ProgressOverview> done) = 0;
  // The days of one exercise in the period, each with its rounds and its best (see day_results).
  virtual void exercise_days(const ProgressQuery& query, const std::string& exercise,
                             Answer<std::vector<DayResult>> done) = 0;
  // The rounds of the period, newest first.
  virtual void rounds(const ProgressQuery& query, Answer<std::vector<RoundRecord>> done) = 0;
  // How many rounds of the query's player the record holds, of every period.
  virtual void round_count(const ProgressQuery& query, Answer<std::size_t> done) = 0;
  // Reads afresh at the next question: the record has changed.
  virtual void forget() = 0;
};

// Answers on the GUI thread from every round of the player, read once for all the questions of
// one query: from the record, or from wherever `read` reads them.
class RecordProgressSource final : public ProgressSource {
 public:
  // Reads every round of `player` up to `now`, in the order played.
  using ReadRounds =
      std::function<std::vector<RoundRecord>(const std::string& player, LocalTime now)>;

  // Reads the record that `recorder` records into, opening it at the first question.
  explicit RecordProgressSource(RoundRecorder& recorder);
  explicit RecordProgressSource(ReadRounds read) : read_rounds_(std::move(read)) {}

  void overview(const ProgressQuery& query, Answer<ProgressOverview> done) override;
  void exercise_days(const ProgressQuery& query, const std::string& exercise,
                     Answer<std::vector<DayResult>> done) override;
  void rounds(const ProgressQuery& query, Answer<std::vector<RoundRecord>> done) override;
  void round_count(const ProgressQuery& query, Answer<std::size_t> done) override;
  void forget() override { read_.reset(); }

 private:
  // Every round of the query's player, in the order played.
  const std::vector<RoundRecord>& rounds_of(const ProgressQuery& query);

  struct Read {
    std::string player;
    LocalTime now;
    std::vector<RoundRecord> rounds;
  };

  ReadRounds read_rounds_;
  std::optional<Read> read_;
};
