// SPDX-License-Identifier: GPL-3.0-or-later
// Form5: the window of the word retention exercise.
#pragma once

#include "form5_base.h"
#include "round_recorder.h"
#include "variant_hand_off.h"
#include "word_exercise.h"
#include "wrap_counter.h"

class Form5 : public __Form5_Base {
 public:
  // Creates no window; each opening reads its variant from `hand_off`, which that read changes
  // (it uses up the choice the menu has just written). Each round that ends with its result
  // shown is reported to `recorder`.
  Form5(VariantHandOff& hand_off, RoundRecorder& recorder);
  ~Form5() override;

  // The round state and the group counter, for tests that watch the window play.
  const WordExercise& exercise() const { return exercise_; }
  const GroupCounter& group_counter() const { return group_counter_; }

 private:
  void bind_control_events() override;
  void on_form_created() override;

  void take_hand_off();
  void end_presentation();
  void show_result();
  void record_round();
  void focus_entry();

  bool cb_1_click();
  bool timer_word_tick();
  bool cb_2_click();
  bool timer_fast_tick();

  VariantHandOff& hand_off_;
  RoundRecorder& recorder_;
  WordExercise exercise_;
  GroupCounter group_counter_;
};
