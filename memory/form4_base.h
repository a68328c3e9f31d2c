// SPDX-License-Identifier: GPL-3.0-or-later
// __Form4_Base: the controls and timers of the picture memory window, each declared once, and
// what they get in code; Form4 adds the handlers.
#pragma once

#include "wtemplate_form.h"

class __Form4_Base : public WTemplateForm {
 public:
  __Form4_Base();
  ~__Form4_Base() override;

  // The picture box of card `k` (1 .. 20), or nullptr while there is no window.
  WPictureBox* card_box(int k) const;

  // The controls and timers, in the order they are created; empty while there is no window.
  WFormControl<WRichTextBox> rtb_zs{this, "rtb_zs"};
  WFormControl<WLabel> label_1{this, "label_1"}, label_2{this, "label_2"};
  WFormControl<WCommandButton> cb_start{this, "cb_start"};
  WFormControl<WPictureBox> pictb_1{this, "pictb_1"}, pictb_2{this, "pictb_2"},
      pictb_3{this, "pictb_3"}, pictb_4{this, "pictb_4"}, pictb_5{this, "pictb_5"},
      pictb_6{this, "pictb_6"}, pictb_7{this, "pictb_7"}, pictb_8{this, "pictb_8"},
      pictb_9{this, "pictb_9"}, pictb_10{this, "pictb_10"}, pictb_11{this, "pictb_11"},
      pictb_12{this, "pictb_12"}, pictb_13{this, "pictb_13"}, pictb_14{this, "pictb_14"},
      pictb_15{this, "pictb_15"}, pictb_16{this, "pictb_16"}, pictb_17{this, "pictb_17"},
      pictb_18{this, "pictb_18"}, pictb_19{this, "pictb_19"}, pictb_20{this, "pictb_20"};
  WFormControl<WCommandButton> cb_falsch{this, "cb_falsch"}, cb_richtig{this, "cb_richtig"};
  WFormControl<WLabel> label_m{this, "label_m"};
  WFormControl<WTimer> timer_layout{this, "timer_layout"}, timer_wait{this, "timer_wait"};

 protected:
  void set_tab_order() override;

 private:
  void decorate_controls() override;
};
