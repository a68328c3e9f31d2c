// SPDX-License-Identifier: GPL-3.0-or-later
// RoundRecorder: takes each round an exercise window reports as finished, adds the time, the
// player and how long it was played, and hands it to the progress record, which it opens only
// when the first round comes.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exercise_catalogue.h"
#include "history_store.h"
#include "local_clock.h"

// What a window showed at the end of a round.
struct RoundResult {
  int figure = 0;                    // as RoundRecord's figure
  std::optional<WordTally> words;    // the word exercise's other figures; none for the others
  std::optional<std::string> grade;  // the grade text as shown; none for words

  // A round of the path, arithmetic or memory: its figure and grade.
  static RoundResult graded(int figure, std::string_view grade);
  // A round of the word exercise: right entries, wrong entries and words shown.
  static RoundResult of_words(int right, int wrong, int shown);
};

class RoundRecorder {
 public:
  using Clock = std::function<LocalTime()>;

  // Records into `file`, whose folder is made for its owner alone when missing; without a file
  // the rounds are kept in memory for as long as the recorder lives. Nothing is opened or made
  // before the first round or the first call of store(). `clock` tells when a round started and
  // when it ended.
  explicit RoundRecorder(std::optional<std::filesystem::path> file = std::nullopt,
                         Clock clock = local_now);

  // Records the later rounds for `name`, kept without blanks around it; false (and the player
  // unchanged) when nothing else is left of it.
  bool set_player(std::string_view name);
  // The player the rounds are recorded for; kDefaultPlayerName at first.
  const std::string& player() const { return player_; }

  // Notes, by the clock, that a round has just started in window `form` playing the hand-off
  // text `variant`, in place of any round of that window started before and never recorded (cut
  // short). Opens nothing.
  void round_started(ExerciseForm form, std::string_view variant);

  // Records a round that has just ended with its result shown in window `form` playing the
  // hand-off text `variant`: the exercise as the menu names it, the result, the time, the player
  // and the seconds played since the window's round_started. Those are unknown when no start was
  // told, or the start told was of another exercise, or the clock went back, or on by more than
  // a day, meanwhile; either way the start is used up. A variant the menu does not offer in that
  // window records nothing. Play goes on whatever becomes of the round: the store keeps what it
  // cannot write yet, and each problem of the record is told on standard error, once a run, with
  // what SQLite said of it.
  void record_round(ExerciseForm form, std::string_view variant, const RoundResult& result);

  // Calls `listener` after each round recorded (written or kept), in place of any listener
  // before: for whoever sends the rounds on, such as to a school server.
  void on_round_recorded(std::function<void()> listener) { recorded_ = std::move(listener); }

  // The file the rounds go to; none when they are kept in memory.
  const std::optional<std::filesystem::path>& file() const { return file_; }

  // Whether the progress record has been opened.
  bool is_open() const { return store_ != nullptr; }

  // The progress record, opened now if it was not.
  HistoryStore& store();

  // How many finished rounds would be lost should the game end now, after one more try to
  // write them (see HistoryStore::rounds_at_risk): when it is not 0, quitting asks whether to
  // end anyway. Opens nothing.
  std::size_t rounds_at_risk();

 private:
  // A round told started and not yet recorded.
  struct RoundStart {
    std::string_view exercise;  // as the menu names it
    LocalTime at;
  };

  // The seconds since the start of window `form`'s round of `exercise`, which that start is
  // used up by; none where they are not known (see record_round).
  std::optional<int> take_seconds_played(ExerciseForm form, std::string_view exercise,
                                         LocalTime ended);
  // Tells on standard error each problem of the record not told before.
  void tell_new_problems();

  std::optional<std::filesystem::path> file_;
  Clock clock_;
  std::string player_;
  // Per window, since windows of different families are played side by side.
  std::map<ExerciseForm, RoundStart> started_;
  std::unique_ptr<HistoryStore> store_;
  std::vector<HistoryProblem> told_;  // the problems told on standard error so far
  std::function<void()> recorded_;
};
