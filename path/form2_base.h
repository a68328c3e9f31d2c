// SPDX-License-Identifier: GPL-3.0-or-later
// __Form2_Base: the controls and timers of the path exercise window, each declared once, and
// what they get in code; Form2 adds the handlers.
#pragma once

#include "wtemplate_form.h"

class __Form2_Base : public WTemplateForm {
 public:
  __Form2_Base();
  ~__Form2_Base() override;

  // The label of cell `k` (1 .. 28), or nullptr while there is no window.
  WLabel* cell(int k) const;

  // The controls and timers, in the order they are created; empty while there is no window.
  WFormControl<WRichTextBox> rtb_zs{this, "rtb_zs"};
  WFormControl<WLabel> label_1{this, "label_1"}, label_2{this, "label_2"}, label_3{this, "label_3"},
      label_4{this, "label_4"}, label_5{this, "label_5"}, label_6{this, "label_6"},
      label_7{this, "label_7"}, label_8{this, "label_8"}, label_9{this, "label_9"},
      label_10{this, "label_10"}, label_11{this, "label_11"}, label_12{this, "label_12"},
      label_13{this, "label_13"}, label_14{this, "label_14"}, label_15{this, "label_15"},
      label_16{this, "label_16"}, label_17{this, "label_17"}, label_18{this, "label_18"},
      label_19{this, "label_19"}, label_20{this, "label_20"};
  WFormControl<WCommandButton> cb_farbe{this, "cb_farbe"}, cb_start{this, "cb_start"};
  WFormControl<WLabel> label_21{this, "label_21"}, label_22{this, "label_22"},
      label_23{this, "label_23"}, label_24{this, "label_24"}, label_25{this, "label_25"},
      label_26{this, "label_26"}, label_27{this, "label_27"}, label_28{this, "label_28"};
  WFormControl<WLabel> label_titel{this, "label_titel"};
  WFormControl<WTimer> timer_sec{this, "timer_sec"};
  WFormControl<WLabel> label_zeit{this, "label_zeit"};
  WFormControl<WCommandButton> cb_ende{this, "cb_ende"};
  WFormControl<WRichTextBox> rtb_ergebnis{this, "rtb_ergebnis"};
  WFormControl<WLabel> label_titel2{this, "label_titel2"};
  WFormControl<WTimer> timer_fast{this, "timer_fast"};

 private:
  void decorate_controls() override;
};
