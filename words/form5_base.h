// SPDX-License-Identifier: GPL-3.0-or-later
// __Form5_Base: the controls and timers of the word retention window, each declared once, and
// what they get in code; Form5 adds the handlers.
#pragma once

#include "wtemplate_form.h"

class __Form5_Base : public WTemplateForm {
 public:
  __Form5_Base();
  ~__Form5_Base() override;

  // The controls and timers, in the order they are created; empty while there is no window.
  WFormControl<WRichTextBox> rtb_zs{this, "rtb_zs"}, rtb_1{this, "rtb_1"};
  WFormControl<WCommandButton> cb_1{this, "cb_1"};
  WFormControl<WLabel> label_1{this, "label_1"};
  WFormControl<WTextBox> textb_1{this, "textb_1"};
  WFormControl<WCommandButton> cb_2{this, "cb_2"};
  WFormControl<WLabel> label_p{this, "label_p"}, label_2{this, "label_2"}, label_3{this, "label_3"};
  WFormControl<WComboBox> combo_1{this, "combo_1"};
  WFormControl<WTimer> timer_word{this, "timer_word"};
  WFormControl<WTimer> timer_fast{this, "timer_fast"};

 private:
  void decorate_controls() override;
};
