// SPDX-License-Identifier: GPL-3.0-or-later
// __Form3_Base: the controls of the arithmetic exercise window, each declared once, and what
// they get in code; Form3 adds the handlers.
#pragma once

#include "wtemplate_form.h"

class __Form3_Base : public WTemplateForm {
 public:
  __Form3_Base();
  ~__Form3_Base() override;

  // Answer button `k` (1 .. 15), or nullptr while there is no window.
  WCommandButton* answer_button(int k) const;

  // The controls, in the order they are created; empty while there is no window.
  WFormControl<WRichTextBox> rtb_zs{this, "rtb_zs"};
  WFormControl<WCommandButton> cb_start{this, "cb_start"}, cb_1{this, "cb_1"};
  WFormControl<WLabel> label_aufgabe{this, "label_aufgabe"};
  WFormControl<WCommandButton> cb_2{this, "cb_2"}, cb_3{this, "cb_3"}, cb_4{this, "cb_4"},
      cb_5{this, "cb_5"}, cb_6{this, "cb_6"}, cb_7{this, "cb_7"}, cb_8{this, "cb_8"},
      cb_9{this, "cb_9"}, cb_10{this, "cb_10"}, cb_11{this, "cb_11"}, cb_12{this, "cb_12"},
      cb_13{this, "cb_13"}, cb_14{this, "cb_14"}, cb_15{this, "cb_15"};
  WFormControl<WLabel> label_1{this, "label_1"};

 private:
  void decorate_controls() override;
};
