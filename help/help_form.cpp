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

void HelpForm::Show(WForm* owner) {
  if (HasWindow()) {
    BringToFront();
  } else {
    Create(owner);
  }
}

void HelpForm::BindControlEvents() {
  cb_hilfe->ClickEvent.Add([this] { return cb_hilfe_click(); });
  cb_ueber->ClickEvent.Add([this] { return cb_ueber_click(); });
  cb_ok->ClickEvent.Add([this] { return cb_ok_click(); });
}

void HelpForm::OnFormCreated() {
  rtb_text->SetAccessibleName("Hilfetext");
  cb_hilfe_click();
  cb_ok->SetFocus();
}

bool HelpForm::cb_hilfe_click() {
  rtb_text->SetText(WString(help_page(files_)));
  return false;
}

bool HelpForm::cb_ueber_click() {
  rtb_text->SetText(WString(about_page()));
  return false;
}

bool HelpForm::cb_ok_click() {
  CloseWindow();
  return false;
}
