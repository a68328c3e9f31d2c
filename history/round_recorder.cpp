// SPDX-License-Identifier: GPL-3.0-or-later
// Recording the rounds the windows report, and opening the progress record when it is needed.
#include "round_recorder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "player_name.h"
#include "round_ranges.h"
#include "user_directories.h"

RoundResult RoundResult::graded(int figure, std::string_view grade) {
  return {figure, std::nullopt, std::string(grade)};
}

RoundResult RoundResult::of_words(int right, int wrong, int shown) {
  return {right, WordTally{wrong, shown}, std::nullopt};
}

RoundRecorder::RoundRecorder(std::optional<std::filesystem::path> file, Clock clock)
    : file_(std::move(file)), clock_(std::move(clock)), player_(kDefaultPlayerName) {}

bool RoundRecorder::set_player(std::string_view name) {
  std::optional<std::string> kept = player_name_from(name);
  if (!kept) return false;
  player_ = std::move(*kept);
  return true;
}

void RoundRecorder::round_started(ExerciseForm form, std::string_view variant) {
  const std::optional<ExerciseEntry> exercise = ExerciseCatalogue::find_exercise(form, variant);
  if (!exercise) {
    started_.erase(form);
    return;
  }
  started_.insert_or_assign(form, RoundStart{exercise->caption, clock_()});
}

void RoundRecorder::record_round(ExerciseForm form, std::string_view variant,
                                 const RoundResult& result) {
  const std::optional<ExerciseEntry> exercise = ExerciseCatalogue::find_exercise(form, variant);
  if (!exercise) return;
  // The store, when it is opened now, reads the clock first.
  HistoryStore& record = store();
  const LocalTime ended = clock_();
  record.record({ended, player_, std::string(exercise->caption), result.figure, result.words,
                 result.grade, take_seconds_played(form, exercise->caption, ended)});
  tell_new_problems();
  if (recorded_) recorded_();
}

std::optional<int> RoundRecorder::take_seconds_played(ExerciseForm form, std::string_view exercise,
                                                      LocalTime ended) {
  const auto start = started_.find(form);
  if (start == started_.end()) return std::nullopt;
  const RoundStart round = start->second;
  started_.erase(start);
  if (round.exercise != exercise) return std::nullopt;
  // The clock is the system's, which may be set back or on while a round is played.
  const std::int64_t seconds = ended.utc_seconds - round.at.utc_seconds;
  if (seconds < 0 || seconds > kMostRoundSeconds) return std::nullopt;
  return static_cast<int>(seconds);
}

void RoundRecorder::tell_new_problems() {
  for (const HistoryProblem problem : store_->problems()) {
    if (std::find(told_.begin(), told_.end(), problem) != told_.end()) continue;
    told_.push_back(problem);
    std::fprintf(stderr, "denkfalke: Datei mit den Runden: %s\n",
                 std::string(store_->problem_detail(problem)).c_str());
  }
}

std::size_t RoundRecorder::rounds_at_risk() {
  if (!store_) return 0;
  store_->write_kept();
  return store_->rounds_at_risk();
}

HistoryStore& RoundRecorder::store() {
  if (!store_) {
    // A folder that cannot be made shows as a file the store cannot open, which it survives.
    if (file_) create_owner_only_folder_of(*file_);
    store_ = std::make_unique<HistoryStore>(file_, clock_());
  }
  return *store_;
}
