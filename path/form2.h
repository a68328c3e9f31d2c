// SPDX-License-Identifier: GPL-3.0-or-later
// Form2: the window in which the number and letter path is played.
#pragma once

#include <array>

#include "form2_base.h"
#include "path_exercise.h"
#include "round_recorder.h"
#include "variant_hand_off.h"
#include "wrap_counter.h"

class Form2 : public __Form2_Base {
 public:
  // Creates no window; each opening reads its variant from `hand_off`, which that read changes
  // (it uses up the choice the menu has just written). Each round that ends with its result
  // shown is reported to `recorder`.
  Form2(VariantHandOff& hand_off, RoundRecorder& recorder);
  ~Form2() override;

  // The round state and the layout counter, for tests that watch the window play.
  const PathExercise& exercise() const { return exercise_; }
  const LayoutCounter& layout_counter() const { return layout_counter_; }

 private:
  struct Place {
    int left = 0;
    int top = 0;
  };

  void bind_control_events() override;
  void on_form_created() override;

  void take_hand_off();
  void show_variant(const PathVariant& variant);
  void record_home_slots();
  void show_cells();
  void move_cells(const PathArrangement& arrangement);

  void record_round();

  bool cb_start_click();
  bool cell_left_button_down(int k);
  bool timer_sec_tick();
  bool timer_fast_tick();
  bool cb_farbe_click();
  bool cb_ende_click();

  VariantHandOff& hand_off_;
  RoundRecorder& recorder_;
  PathExercise exercise_;
  LayoutCounter layout_counter_;
  WString time_text_;
  WString result_text_;
  WColor col_found_;
  WColor col_normal_;
  // Left and top of each cell's label when the window was made: the home of its slot.
  std::array<Place, kPathCellCount> home_{};
};
