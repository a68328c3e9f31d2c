// SPDX-License-Identifier: GPL-3.0-or-later
// The generated part of the arithmetic exercise window: the colours its controls get in code.
#include "form3_base.h"

#include <string>

#include "arithmetic_exercise.h"
#include "id_form3.h"
#include "program_icon.h"

namespace {
constexpr WColor kArithmeticBackground{102, 179, 179};
constexpr WColor kTaskBoxBackground{255, 255, 255};
constexpr WColor kTaskText{64, 128, 128};
constexpr WColor kHeadingText{255, 255, 255};
}  // namespace

__Form3_Base::__Form3_Base()
    : WTemplateForm(ID_Form3, {kProgramIcon, kArithmeticBackground, std::nullopt, "Form3"}) {}

__Form3_Base::~__Form3_Base() = default;

WCommandButton* __Form3_Base::answer_button(int k) const {
  if (k < 1 || k > arithmetic_task_count) return nullptr;
  return FindControl<WCommandButton>("cb_" + std::to_string(k));
}

void __Form3_Base::DecorateControls() {
  label_aufgabe->SetBackColor(kTaskBoxBackground);
  label_aufgabe->SetForeColor(kTaskText);
  label_1->SetForeColor(kHeadingText);
  cb_start->SetPushed(false);
  for (int k = 1; k <= arithmetic_task_count; ++k) answer_button(k)->SetPushed(false);
}
