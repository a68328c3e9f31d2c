// SPDX-License-Identifier: GPL-3.0-or-later
// Recording the rounds the windows report, and opening the progress record when it is needed.
#include "round_recorder.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "player_name.h"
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

void RoundRecorder::record_round(ExerciseForm form, std::string_view variant,
                                 const RoundResult& result) {
  const std::optional<ExerciseEntry> exercise = ExerciseCatalogue::find_exercise(form, variant);
  if (!exercise) return;
  store().record({clock_(), player_, std::string(exercise->caption), result.figure, result.words,
                  result.grade});
  tell_new_problems();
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
