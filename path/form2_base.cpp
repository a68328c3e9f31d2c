// SPDX-License-Identifier: GPL-3.0-or-later
// What the controls of the path exercise window get in code: colours, pressable cells and the
// name of the result box.
#include "form2_base.h"

#include <array>

#include "id_form2.h"
#include "path_variant.h"
#include "program_icon.h"

namespace {
constexpr WColor kPathBackground{177, 159, 185};
constexpr WColor kCellBackground{255, 255, 128};
constexpr WColor kBlack{0, 0, 0};
constexpr WColor kWhite{255, 255, 255};

// Cell k is label_k.
constexpr std::array<WFormControl<WLabel> __Form2_Base::*, kPathCellCount> kCells{
    &__Form2_Base::label_1,  &__Form2_Base::label_2,  &__Form2_Base::label_3,
    &__Form2_Base::label_4,  &__Form2_Base::label_5,  &__Form2_Base::label_6,
    &__Form2_Base::label_7,  &__Form2_Base::label_8,  &__Form2_Base::label_9,
    &__Form2_Base::label_10, &__Form2_Base::label_11, &__Form2_Base::label_12,
    &__Form2_Base::label_13, &__Form2_Base::label_14, &__Form2_Base::label_15,
    &__Form2_Base::label_16, &__Form2_Base::label_17, &__Form2_Base::label_18,
    &__Form2_Base::label_19, &__Form2_Base::label_20, &__Form2_Base::label_21,
    &__Form2_Base::label_22, &__Form2_Base::label_23, &__Form2_Base::label_24,
    &__Form2_Base::label_25, &__Form2_Base::label_26, &__Form2_Base::label_27,
    &__Form2_Base::label_28};
}  // namespace

__Form2_Base::__Form2_Base()
    : WTemplateForm(ID_Form2, {kProgramIcon, kPathBackground, std::nullopt, "Form2"}) {}

__Form2_Base::~__Form2_Base() = default;

WLabel* __Form2_Base::cell(int k) const {
  if (k < 1 || k > kPathCellCount) return nullptr;
  return (this->*kCells[static_cast<std::size_t>(k - 1)]).get();
}

void __Form2_Base::decorate_controls() {
  for (int k = 1; k <= 3; ++k) cell(k)->set_back_color(kCellBackground);
  // The cells are pressed with the keyboard too: Tab to one, Space to press it.
  for (int k = 1; k <= kPathCellCount; ++k) cell(k)->set_pressable(true);
  rtb_ergebnis->set_accessible_name("Ergebnis");
  label_4->set_fore_color(kBlack);
  for (WLabel* heading : {label_titel.get(), label_zeit.get(), label_titel2.get()}) {
    heading->set_fore_color(kWhite);
  }
  for (WCommandButton* button : {cb_farbe.get(), cb_start.get(), cb_ende.get()}) {
    button->set_pushed(false);
  }
}
