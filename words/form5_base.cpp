// SPDX-License-Identifier: GPL-3.0-or-later
// What the controls of the word retention window get in code: colours, tempo choices, names
// and pushed states.
#include "form5_base.h"

#include "id_form5.h"
#include "program_icon.h"
#include "word_tempo.h"

namespace {
constexpr WColor kWordBackground{255, 0, 0};
constexpr WColor kWhite{255, 255, 255};
constexpr WColor kYellow{255, 255, 0};
// The tempo box together with its opened list.
constexpr int kTempoDropDownPixels = 188;
}  // namespace

__Form5_Base::__Form5_Base()
    : WTemplateForm(ID_Form5, {kProgramIcon, kWordBackground, std::nullopt, "Form5"}) {}

__Form5_Base::~__Form5_Base() = default;

void __Form5_Base::decorate_controls() {
  for (WLabel* white_text : {label_1.get(), label_2.get(), label_3.get()}) {
    white_text->set_fore_color(kWhite);
  }
  label_p->set_fore_color(kYellow);
  for (const std::string_view tempo : kTempoChoices) combo_1->add_item(WString(tempo));
  combo_1->set_drop_down_height(kTempoDropDownPixels);
  // Neither box has a label of its own: a screen reader says what it is for.
  combo_1->set_accessible_name("Tempo");
  textb_1->set_accessible_name("Wort eingeben");
  for (WCommandButton* button : {cb_1.get(), cb_2.get()}) button->set_pushed(false);
}
