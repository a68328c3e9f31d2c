// SPDX-License-Identifier: GPL-3.0-or-later
// Form3: the window in which the arithmetic exercise is played.
#pragma once

#include "arithmetic_exercise.h"
#include "form3_base.h"
#include "round_recorder.h"
#include "variant_hand_off.h"

class Form3 : public __Form3_Base {
 public:
  // Creates no window; each opening reads its variant from `hand_off`, which that read changes
  // (it uses up the choice the menu has just written). Each round that ends with its result
  // shown is reported to `recorder`.
  Form3(VariantHandOff& hand_off, RoundRecorder& recorder);
  ~Form3() override;

  // The round state, for tests that watch the window play.
  const ArithmeticExercise& exercise() const { return exercise_; }

 private:
  void bind_control_events() override;
  void on_form_created() override;

  bool take_hand_off();
  void start_round();
  void show_result();
  void record_round();
  void show_answer_buttons(bool visible);

  bool answer_click(int k);
  bool cb_start_click();

  VariantHandOff& hand_off_;
  RoundRecorder& recorder_;
  // Outlives the window: its variant and loaded texts serve the next opening too.
  ArithmeticExercise exercise_;
  WString result_text_;
};
