// SPDX-License-Identifier: GPL-3.0-or-later
// HelpForm: the help window that F1 opens from any window, with a page on how the game is
// played and one about the game.
#pragma once

#include <optional>

#include "help_pages.h"
#include "wtemplate_form.h"

class HelpForm : public WTemplateForm {
 public:
  // Creates no window; the help page names `files`, and the size "Einpassen" fits `fit_layout`
  // (the main window's) on the screen.
  HelpForm(GameFiles files, const WDialogTemplate& fit_layout);
  ~HelpForm() override;

  // Opens the window owned by `owner` at its help page, or brings it to the front if it is
  // open already.
  void show(WForm* owner);

  WFormControl<WCommandButton> cb_hilfe{this, "cb_hilfe"}, cb_ueber{this, "cb_ueber"};
  WFormControl<WRichTextBox> rtb_text{this, "rtb_text"};
  WFormControl<WLabel> label_zoom{this, "label_zoom"};
  WFormControl<WComboBox> combo_zoom{this, "combo_zoom"};
  WFormControl<WCommandButton> cb_ok{this, "cb_ok"};

 private:
  void decorate_controls() override;
  void bind_control_events() override;
  void on_form_created() override;
  // Marks the zoom of the moment in combo_zoom.
  void show_zoom();

  bool cb_hilfe_click();
  bool cb_ueber_click();
  bool combo_zoom_item_picked();
  bool cb_ok_click();

  GameFiles files_;
  const WDialogTemplate& fit_layout_;
  // While the window is open it follows the zoom, which keys change from any window.
  std::optional<WEvent<int>::HandlerId> zoom_watch_;
};
