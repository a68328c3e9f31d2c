// SPDX-License-Identifier: GPL-3.0-or-later
// __Form1_Base: the controls of the main menu, each declared once, the exercise forms, the
// progress window and the help window it owns, and what they get in code; Form1 adds the
// handlers.
#pragma once

#include <memory>
#include <string_view>

#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "form5.h"
#include "help_form.h"
#include "player_choice.h"
#include "progress_form.h"
#include "round_recorder.h"
#include "variant_hand_off.h"
#include "wtemplate_form.h"

class __Form1_Base : public WTemplateForm {
 public:
  // The menu tells the exercise windows their variant through that hand-off; they report their
  // finished rounds to that recorder.
  explicit __Form1_Base(VariantHandOff hand_off = VariantHandOff(),
                        RoundRecorder recorder = RoundRecorder());
  ~__Form1_Base() override;

 protected:
  // Declared before the forms below, which keep references to them: made before those forms and
  // destroyed after them.
  // Through which the menu tells the exercise windows their variant.
  VariantHandOff hand_off_;
  // To which the exercise windows report their finished rounds.
  RoundRecorder recorder_;
  // Who plays, for the recorder, and the players there are.
  PlayerChoice player_choice_{recorder_};

 public:
  // The controls and exercise forms, in the order they are created; empty while there is
  // no window.
  WFormControl<WPictureBox> pictb_1{this, "pictb_1"}, pictb_2{this, "pictb_2"};
  WFormControl<WCommandButton> cb_1{this, "cb_1"}, cb_2{this, "cb_2"}, cb_3{this, "cb_3"},
      cb_4{this, "cb_4"}, cb_5{this, "cb_5"}, cb_6{this, "cb_6"}, cb_7{this, "cb_7"},
      cb_8{this, "cb_8"}, cb_9{this, "cb_9"}, cb_10{this, "cb_10"};
  // The hidden text box stays as it is laid out; the hand-off file is written directly, not saved
  // from it, so that a rename puts the file in place whole.
  WFormControl<WRichTextBox> rtb_zs{this, "rtb_zs"};
  std::unique_ptr<Form2> form2_;  // the number and letter path
  WFormControl<WCommandButton> cb_12{this, "cb_12"}, cb_13{this, "cb_13"};
  std::unique_ptr<Form3> form3_;  // the arithmetic
  std::unique_ptr<Form4> form4_;  // the picture memory
  WFormControl<WLabel> label_1{this, "label_1"}, label_2{this, "label_2"}, label_3{this, "label_3"},
      label_4{this, "label_4"}, label_5{this, "label_5"};
  std::unique_ptr<Form5> form5_;  // the word retention
  WFormControl<WCommandButton> cb_11{this, "cb_11"};
  WFormControl<WLabel> label_6{this, "label_6"};
  WFormControl<WCommandButton> cb_14{this, "cb_14"}, cb_15{this, "cb_15"};
  // Beside the menu's exercises, below them: the progress window and the help window.
  WFormControl<WCommandButton> cb_fortschritt{this, "cb_fortschritt"}, cb_hilfe{this, "cb_hilfe"};
  // Beside those: who plays, by name, or chosen in the list while there are several players.
  WFormControl<WLabel> label_spieler{this, "label_spieler"}, label_name{this, "label_name"};
  WFormControl<WComboBox> combo_spieler{this, "combo_spieler"};
  std::unique_ptr<ProgressForm> progress_form_;
  std::unique_ptr<HelpForm> help_form_;

  // The exercise button with this member name, or nullptr.
  WCommandButton* button(std::string_view name) const;

 private:
  void create_members() override;
  void delete_members() override;
  void decorate_controls() override;
};
