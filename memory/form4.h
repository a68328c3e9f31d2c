// SPDX-License-Identifier: GPL-3.0-or-later
// Form4: the window in which the picture memory is played.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "form4_base.h"
#include "memory_exercise.h"
#include "round_recorder.h"
#include "variant_hand_off.h"
#include "wrap_counter.h"

class Form4 : public __Form4_Base {
 public:
  // Creates no window; each opening reads its variant from `hand_off`, which that read changes
  // (it uses up the choice the menu has just written). Each round that ends with its result
  // shown is reported to `recorder`.
  Form4(VariantHandOff& hand_off, RoundRecorder& recorder);
  ~Form4() override;

  // The round state and the layout counter, for tests that watch the window play.
  const MemoryExercise& exercise() const { return exercise_; }
  const MemoryLayoutCounter& layout_counter() const { return layout_counter_; }

 private:
  struct Place {
    int left = 0;
    int top = 0;
  };

  // The three mouse pointers of the window, loaded with it.
  struct Pointers {
    WCursor hand;      // over a card
    WCursor no_entry;  // over the background while a wait runs
    WCursor arrow;     // otherwise
  };

  void bind_control_events() override;
  void on_form_created() override;

  void take_hand_off();
  void show_card_set(const MemoryCardSet& set);
  void record_home_slots();
  void move_cards(const MemoryArrangement& arrangement);
  void describe_card(int k);
  void apply(const MemoryWindowUpdate& update);
  void apply(const WaitTimerRequest& request);
  const WBitmap& bitmap_of(int picture) const;
  void use_pointer(const WCursor& pointer, bool hand);

  void record_round();

  bool cb_start_click();
  bool card_left_button_down(int k);
  bool card_mouse_move(int k);
  bool form_mouse_move();
  bool cb_falsch_click();
  bool cb_richtig_click();
  bool timer_wait_tick();
  bool timer_layout_tick();

  VariantHandOff& hand_off_;
  RoundRecorder& recorder_;
  MemoryExercise exercise_;
  // Never reset: it keeps cycling across openings of the window.
  MemoryLayoutCounter layout_counter_;
  WString variant_text_;
  WString result_text_;
  WBitmap back_picture_;
  // The faces of the selected card set; none without one.
  std::vector<WBitmap> face_pictures_;
  std::optional<Pointers> pointers_;
  // Left and top of each card's box when the window was made: the home of its slot.
  std::array<Place, kMemoryCardCount> home_{};
  // The slot each card stands in, which a screen reader tells by row and column.
  std::array<int, kMemoryCardCount> slot_of_{};
  // The hand has been set because the mouse moved over a card.
  bool pointer_hand_ = false;
};
