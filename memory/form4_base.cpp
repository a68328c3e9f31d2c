// SPDX-License-Identifier: GPL-3.0-or-later
// What the controls of the picture memory window get in code: colours, design-time pictures,
// pressable cards and their stacking order.
#include "form4_base.h"

#include <array>
#include <string_view>
#include <vector>

#include "id_form4.h"
#include "memory_card_set.h"
#include "memory_exercise.h"
#include "program_icon.h"

namespace {
constexpr WColor kNavy{0, 0, 128};
constexpr WColor kWhite{255, 255, 255};
constexpr WColor kGreen{0, 255, 0};

// Card k is pictb_k.
constexpr std::array<WFormControl<WPictureBox> __Form4_Base::*, kMemoryCardCount> kCardBoxes{
    &__Form4_Base::pictb_1,  &__Form4_Base::pictb_2,  &__Form4_Base::pictb_3,
    &__Form4_Base::pictb_4,  &__Form4_Base::pictb_5,  &__Form4_Base::pictb_6,
    &__Form4_Base::pictb_7,  &__Form4_Base::pictb_8,  &__Form4_Base::pictb_9,
    &__Form4_Base::pictb_10, &__Form4_Base::pictb_11, &__Form4_Base::pictb_12,
    &__Form4_Base::pictb_13, &__Form4_Base::pictb_14, &__Form4_Base::pictb_15,
    &__Form4_Base::pictb_16, &__Form4_Base::pictb_17, &__Form4_Base::pictb_18,
    &__Form4_Base::pictb_19, &__Form4_Base::pictb_20};

// Keyboard and stacking order from the top; it does not follow the template ids.
constexpr std::array<std::string_view, 27> kControlOrder{
    "rtb_zs",   "label_1",   "cb_start",   "pictb_1",  "pictb_2",  "pictb_3",  "pictb_4",
    "pictb_5",  "pictb_7",   "pictb_8",    "pictb_9",  "pictb_10", "pictb_11", "pictb_12",
    "pictb_13", "pictb_14",  "pictb_15",   "pictb_16", "pictb_17", "pictb_18", "pictb_19",
    "pictb_20", "cb_falsch", "cb_richtig", "pictb_6",  "label_m",  "label_2",
};
}  // namespace

__Form4_Base::__Form4_Base() : WTemplateForm(ID_Form4, {kProgramIcon, kNavy, kWhite, "Form4"}) {}

__Form4_Base::~__Form4_Base() = default;

WPictureBox* __Form4_Base::card_box(int k) const {
  if (k < 1 || k > kMemoryCardCount) return nullptr;
  return (this->*kCardBoxes[static_cast<std::size_t>(k - 1)]).get();
}

void __Form4_Base::set_tab_order() {
  std::vector<int> ids;
  for (std::string_view name : kControlOrder) ids.push_back(ID_Form4.find(name)->id);
  set_control_order(ids);
}

void __Form4_Base::decorate_controls() {
  label_1->set_fore_color(kWhite);
  label_2->set_fore_color(kWhite);
  label_m->set_fore_color(kGreen);
  // Design-time pictures, seen until the first wait tick covers the cards: the back on
  // card 1, the faces of the first card set on the others.
  card_box(1)->set_bitmap(WBitmap(kMemoryBackPicture));
  // The cards are turned with the keyboard too: arrows to one, Space to turn it.
  for (int k = 1; k <= kMemoryCardCount; ++k) card_box(k)->set_pressable(true);
  const MemoryCardSet& design_set = kMemoryCardSets.front();
  for (int k = 2; k <= kMemoryCardCount; ++k) {
    card_box(k)->set_bitmap(WBitmap(design_set.faces[static_cast<std::size_t>(pair_of(k) - 1)]));
  }
}
