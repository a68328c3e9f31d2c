// SPDX-License-Identifier: GPL-3.0-or-later
// What the controls of the arithmetic exercise window get in code: colours and pushed states.
#include "form3_base.h"

#include <array>

#include "arithmetic_exercise.h"
#include "id_form3.h"
#include "program_icon.h"

namespace {
// These colours are compared with the native palette in the window tests, so a change here has to
// be made there as well.
constexpr WColor kArithmeticBackground{102, 179, 179};
constexpr WColor kTaskBoxBackground{255, 255, 255};
constexpr WColor kTaskText{64, 128, 128};
constexpr WColor kHeadingText{255, 255, 255};

// Answer button k is cb_k.
constexpr std::array<WFormControl<WCommandButton> __Form3_Base::*, kArithmeticTaskCount>
    kAnswerButtons{&__Form3_Base::cb_1,  &__Form3_Base::cb_2,  &__Form3_Base::cb_3,
                   &__Form3_Base::cb_4,  &__Form3_Base::cb_5,  &__Form3_Base::cb_6,
                   &__Form3_Base::cb_7,  &__Form3_Base::cb_8,  &__Form3_Base::cb_9,
                   &__Form3_Base::cb_10, &__Form3_Base::cb_11, &__Form3_Base::cb_12,
                   &__Form3_Base::cb_13, &__Form3_Base::cb_14, &__Form3_Base::cb_15};
}  // namespace

// WTemplateForm gets the template id, the program icon and the window background colour; the
// controls themselves are the members declared in the header.
__Form3_Base::__Form3_Base()
    : WTemplateForm(ID_Form3, {kProgramIcon, kArithmeticBackground, std::nullopt, "Form3"}) {}

__Form3_Base::~__Form3_Base() = default;

// Maps k through the member-pointer table, e.g. k = 3 reads index 2, which is cb_3; k outside
// 1..15 returns nullptr before indexing, so it never reads past the array.
WCommandButton* __Form3_Base::answer_button(int k) const {
  if (k < 1 || k > kArithmeticTaskCount) return nullptr;
  return (this->*kAnswerButtons[static_cast<std::size_t>(k - 1)]).get();
}

// Only the task box and the heading get colours; cb_start and every answer button start unpushed.
void __Form3_Base::decorate_controls() {
  label_aufgabe->set_back_color(kTaskBoxBackground);
  label_aufgabe->set_fore_color(kTaskText);
  label_1->set_fore_color(kHeadingText);
  cb_start->set_pushed(false);
  // k stays in 1..15 here, so the range check in answer_button never yields nullptr.
  for (int k = 1; k <= kArithmeticTaskCount; ++k) answer_button(k)->set_pushed(false);
}
