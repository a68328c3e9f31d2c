// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: its two pages and its buttons.
#include "help_form.h"

#include <utility>

#include "id_help.h"
#include "program_icon.h"

// In the desktop's own colours: a page of text, not a picture of the game.
HelpForm::HelpForm(KeptFiles files)
    : WTemplateForm(ID_Help, {kProgramIcon, std::nullopt, std::nullopt, "FormHilfe"}),
      files_(std::move(files)) {}

HelpForm::~HelpForm() = default;

void HelpForm::show(WForm* owner) {
  if (has_window()) {
    bring_to_front();
  } else {
    create(owner);
  }
}

void HelpForm::bind_control_events() {
  cb_hilfe->ClickEvent.add([this] { return cb_hilfe_click(); });
  cb_ueber->ClickEvent.add([this] { return cb_ueber_click(); });
  cb_ok->ClickEvent.add([this] { return cb_ok_click(); });
}

void HelpForm::on_form_created() {
  rtb_text->set_accessible_name("Hilfetext");
  cb_hilfe_click();
  cb_ok->set_focus();
}

bool HelpForm::cb_hilfe_click() {
  rtb_text->set_text(WString(help_page(files_)));
  return false;
}

bool HelpForm::cb_ueber_click() {
  rtb_text->set_text(WString(about_page()));
  return false;
}

bool HelpForm::cb_ok_click() {
  close_window();
  return false;
}
