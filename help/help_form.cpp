// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: its two pages and its buttons.
#include "help_form.h"

#include <utility>

#include "id_help.h"
#include "program_icon.h"
#include "wzoom.h"

namespace {
// The last choice of combo_zoom, after one per zoom step.
constexpr const char* kFitChoice = "Einpassen";
}  // namespace

// In the desktop's own colours: a page of text, not a picture of the game.
HelpForm::HelpForm(GameFiles files, const WDialogTemplate& fit_layout)
    : WTemplateForm(ID_Help, {kProgramIcon, std::nullopt, std::nullopt, "FormHilfe"}),
      files_(std::move(files)),
      fit_layout_(fit_layout) {
  // Clears zoom_watch_ through std::exchange as it removes the handler, so the destructor finds it
  // empty and does not remove it a second time, and a window created later registers a fresh
  // handler in on_form_created.
  DestroyEvent.add([this] {
    if (zoom_watch_) WZoom::ChangedEvent().remove(*std::exchange(zoom_watch_, std::nullopt));
    return false;
  });
}

// This only acts when the form goes away while zoom_watch_ is still set, that is when the
// DestroyEvent handler has not run; the zoom handler captures this and must not outlive the form.
HelpForm::~HelpForm() {
  if (zoom_watch_) WZoom::ChangedEvent().remove(*zoom_watch_);
}

// One window per form: a second call keeps the open window and the page it shows, as the test on a
// second show checks.
void HelpForm::show(WForm* owner) {
  if (has_window()) {
    bring_to_front();
  } else {
    create(owner);
  }
}

void HelpForm::decorate_controls() {
  rtb_text->set_accessible_name("Hilfetext");
  combo_zoom->set_accessible_name("Größe der Fenster");
  label_zoom->set_label_for(*combo_zoom);
  // The items must be the zoom steps in the order of WZoom::kSteps, followed by the fit choice:
  // combo_zoom_item_picked maps an index back into kSteps, and show_zoom marks an item by this
  // same "%d %%" text.
  for (int step : WZoom::kSteps) combo_zoom->add_item(WString::format("%d %%", step));
  combo_zoom->add_item(kFitChoice);
}

void HelpForm::bind_control_events() {
  cb_hilfe->ClickEvent.add([this] { return cb_hilfe_click(); });
  cb_ueber->ClickEvent.add([this] { return cb_ueber_click(); });
  combo_zoom->ItemPickedEvent.add([this] { return combo_zoom_item_picked(); });
  cb_ok->ClickEvent.add([this] { return cb_ok_click(); });
}

// Each new window starts at the help page. It marks the current zoom before it starts following
// changes made from other windows.
void HelpForm::on_form_created() {
  cb_hilfe_click();
  show_zoom();
  zoom_watch_ = WZoom::ChangedEvent().add([this](int) {
    show_zoom();
    return false;
  });
  cb_ok->set_focus();
}

void HelpForm::show_zoom() {
  combo_zoom->mark_item(WZoom::is_fitted() ? WString(kFitChoice)
                                           : WString::format("%d %%", WZoom::percent()));
}

bool HelpForm::cb_hilfe_click() {
  rtb_text->set_text(WString(help_page(files_)));
  return false;
}

bool HelpForm::cb_ueber_click() {
  rtb_text->set_text(WString(about_page()));
  return false;
}

bool HelpForm::combo_zoom_item_picked() {
  const auto step = static_cast<std::size_t>(combo_zoom->current_index());
  // Any index past the steps is the fit choice; with the 13 items the test expects, index 12 fits
  // the layout.
  if (step < WZoom::kSteps.size()) {
    WZoom::set_percent(WZoom::kSteps[step]);
  } else {
    WZoom::fit(fit_layout_);
  }
  return false;
}

bool HelpForm::cb_ok_click() {
  close_window();
  return false;
}
