// SPDX-License-Identifier: GPL-3.0-or-later
// What the main menu owns and gives its controls in code: the exercise forms, the progress
// window and the help window, pictures and colours.
#include "form1_base.h"

#include <utility>

#include "exercise_catalogue.h"
#include "id_form1.h"
#include "program_icon.h"
#include "wsettings.h"

namespace {
constexpr WColor kMenuBackground{255, 128, 128};
constexpr WColor kDescriptionText{255, 255, 0};
constexpr int kBannerBitmap = 100;
constexpr int kPictureBitmap = 101;
// What a screen reader says of the two pictures.
constexpr const char* kBannerDescription =
    "Ein Detektiv mit Lupe folgt einer Spur: Trainiere dein Gedächtnis!";
constexpr const char* kPictureDescription = "Ein Mädchen spielt Memory am Computer";

// The exercise buttons by the names the catalogue gives them.
struct ExerciseButton {
  std::string_view name;
  WFormControl<WCommandButton> __Form1_Base::*member;
};

// clang-format off
constexpr ExerciseButton kExerciseButtons[] = {
    {"cb_1",  &__Form1_Base::cb_1},  {"cb_2",  &__Form1_Base::cb_2},  {"cb_3",  &__Form1_Base::cb_3},
    {"cb_4",  &__Form1_Base::cb_4},  {"cb_5",  &__Form1_Base::cb_5},  {"cb_6",  &__Form1_Base::cb_6},
    {"cb_7",  &__Form1_Base::cb_7},  {"cb_8",  &__Form1_Base::cb_8},  {"cb_9",  &__Form1_Base::cb_9},
    {"cb_10", &__Form1_Base::cb_10}, {"cb_11", &__Form1_Base::cb_11}, {"cb_12", &__Form1_Base::cb_12},
    {"cb_13", &__Form1_Base::cb_13}, {"cb_14", &__Form1_Base::cb_14}, {"cb_15", &__Form1_Base::cb_15},
};
// clang-format on

constexpr const ExerciseButton* find_exercise_button(std::string_view name) {
  for (const ExerciseButton& button : kExerciseButtons) {
    if (button.name == name) return &button;
  }
  return nullptr;
}

constexpr bool every_catalogue_button_is_listed() {
  for (const ExerciseEntry& entry : kExerciseEntries) {
    if (!find_exercise_button(entry.button)) return false;
  }
  return true;
}
static_assert(every_catalogue_button_is_listed(), "a button of the catalogue is not listed above");
}  // namespace

__Form1_Base::__Form1_Base(VariantHandOff hand_off, RoundRecorder recorder)
    : WTemplateForm(ID_Form1, {kProgramIcon, kMenuBackground, std::nullopt, "Form1"}),
      hand_off_(std::move(hand_off)),
      recorder_(std::move(recorder)) {}

__Form1_Base::~__Form1_Base() {
  // The progress window keeps a reference to the choice of players: it goes first, also when
  // the menu is deleted with its window open.
  progress_form_.reset();
}

WCommandButton* __Form1_Base::button(std::string_view name) const {
  const ExerciseButton* button = find_exercise_button(name);
  return button ? (this->*button->member).get() : nullptr;
}

void __Form1_Base::create_members() {
  form2_ = std::make_unique<Form2>(hand_off_, recorder_);
  form3_ = std::make_unique<Form3>(hand_off_, recorder_);
  form4_ = std::make_unique<Form4>(hand_off_, recorder_);
  form5_ = std::make_unique<Form5>(hand_off_, recorder_);
  progress_form_ = std::make_unique<ProgressForm>(player_choice_, recorder_);
  help_form_ = std::make_unique<HelpForm>(
      GameFiles{hand_off_.file(), recorder_.file(), WSettings::file()}, ID_Form1);
}

void __Form1_Base::delete_members() {
  // Their windows, owned by the menu's, are gone already.
  form2_.reset();
  form3_.reset();
  form4_.reset();
  form5_.reset();
  progress_form_.reset();
  help_form_.reset();
}

void __Form1_Base::decorate_controls() {
  pictb_1->set_bitmap(WBitmap(kBannerBitmap));
  pictb_2->set_bitmap(WBitmap(kPictureBitmap));
  pictb_1->set_accessible_name(kBannerDescription);
  pictb_2->set_accessible_name(kPictureDescription);
  for (const ExerciseEntry& entry : ExerciseCatalogue::all_entries()) {
    button(entry.button)->set_pushed(false);
  }
  cb_fortschritt->set_pushed(false);
  cb_hilfe->set_pushed(false);
  combo_spieler->set_accessible_name("Es spielt");
  label_spieler->set_label_for(*combo_spieler);
  for (WLabel* label :
       {label_1.get(), label_2.get(), label_3.get(), label_4.get(), label_5.get(), label_6.get()}) {
    label->set_fore_color(kDescriptionText);
  }
}
