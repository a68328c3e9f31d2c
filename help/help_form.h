// SPDX-License-Identifier: GPL-3.0-or-later
// HelpForm: the help window that F1 opens from any window, with a page on how the game is
// played and one about the game.
#pragma once

#include "help_pages.h"
#include "wtemplate_form.h"

class HelpForm : public WTemplateForm {
 public:
  // Creates no window; the help page names `files`.
  explicit HelpForm(KeptFiles files);
  ~HelpForm() override;

  // Opens the window owned by `owner` at its help page, or brings it to the front if it is
  // open already.
  void show(WForm* owner);

  WFormControl<WCommandButton> cb_hilfe{this, "cb_hilfe"}, cb_ueber{this, "cb_ueber"};
  WFormControl<WRichTextBox> rtb_text{this, "rtb_text"};
  WFormControl<WCommandButton> cb_ok{this, "cb_ok"};

 private:
  void bind_control_events() override;
  void on_form_created() override;

  bool cb_hilfe_click();
  bool cb_ueber_click();
  bool cb_ok_click();

  KeptFiles files_;
};
