// SPDX-License-Identifier: GPL-3.0-or-later
// Form1: the main menu, from which the player chooses one of the fifteen exercises.
#pragma once

#include <optional>

#include "exercise_catalogue.h"
#include "form1_base.h"
#include "school_server.h"

class Form1 : public __Form1_Base {
 public:
  // The menu tells the exercise windows their variant through that hand-off; they report their
  // finished rounds to that recorder, which by default keeps them in memory.
  explicit Form1(VariantHandOff hand_off = VariantHandOff(),
                 RoundRecorder recorder = RoundRecorder());
  ~Form1() override;

  // The recorder of every round finished in the exercise windows.
  RoundRecorder& recorder() { return recorder_; }

  // Opens the help window, or the progress window, or brings it to the front.
  void show_help();
  void show_progress();

  // Who plays and the players there are, chosen in the menu's list.
  PlayerChoice& players() { return player_choice_; }

  // With `school`, the menu offers the seat's children once the server told them, and the
  // progress window shows the children's progress; `school` outlives the menu or is handed over
  // again as nullptr before it goes. nullptr: the local players alone.
  void use_school_server(SchoolServer* school);

  // The menu's dialog template, whose layout the zoom "fit" shows whole.
  static const WDialogTemplate& layout();

  static const char* const kWelcomeCaption;
  static const char* const kWelcomeText;

 private:
  void bind_control_events() override;
  void on_form_created() override;
  // Closing the menu ends the game: where finished rounds would be lost with it, asks first;
  // true (the menu stays) when the player answers "Nein".
  bool form_close();
  void set_descriptions();
  // Shows who plays: by name while there is one player, else marked in the list of all; the
  // exercise windows' titles end with the name while there are several.
  void show_player();
  // Offers the seat's children to play, once the school server told them.
  void offer_children();

  // Any exercise button: hand the variant over, then open the exercise's window.
  bool cb_exercise_click(const ExerciseEntry& entry);
  bool cb_fortschritt_click();
  bool cb_hilfe_click();
  bool combo_spieler_item_picked();
  void open_exercise(ExerciseForm form);

  SchoolServer* school_ = nullptr;
  std::optional<WEvent<>::HandlerId> school_changed_;
};
