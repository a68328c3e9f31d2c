// SPDX-License-Identifier: GPL-3.0-or-later
// ExerciseCatalogue: the fifteen exercises of the main menu, one row per button. Each button
// is described here once; the menu's template and its handlers take what they need from it.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

// The exercise window a menu button opens.
enum class ExerciseForm { Form2, Form3, Form4, Form5 };

struct ExerciseEntry {
  std::string_view button;   // the menu button's member name, "cb_1" .. "cb_15"
  int button_id;             // its control id in the menu's dialog template
  std::string_view caption;  // its text
  ExerciseForm form;         // the window it opens
  std::string_view variant;  // the digit handed to that window
};

// The button numbers do not follow the families; in the path family the odd variants are
// number paths and the even ones letter paths.
// clang-format off
inline constexpr std::array<ExerciseEntry, 15> kExerciseEntries{{
    // button   id   caption                   form              variant
    {"cb_1",   103, "Zahlenstraße 1",          ExerciseForm::Form2, "1"},
    {"cb_2",   104, "Buchstabenstraße 1",      ExerciseForm::Form2, "2"},
    {"cb_3",   105, "Zahlenstraße 2",          ExerciseForm::Form2, "3"},
    {"cb_4",   106, "Buchstabenstraße 2",      ExerciseForm::Form2, "4"},
    {"cb_12",  115, "Zahlenstraße 3",          ExerciseForm::Form2, "5"},
    {"cb_13",  116, "Buchstabenstraße 3",      ExerciseForm::Form2, "6"},
    {"cb_9",   111, "Rechenübung 1",           ExerciseForm::Form3, "1"},
    {"cb_10",  112, "Rechenübung 2",           ExerciseForm::Form3, "2"},
    {"cb_5",   107, "Memory 1",                ExerciseForm::Form4, "1"},
    {"cb_6",   108, "Memory 2",                ExerciseForm::Form4, "2"},
    {"cb_7",   109, "Memory 3",                ExerciseForm::Form4, "3"},
    {"cb_8",   110, "Memory 4",                ExerciseForm::Form4, "4"},
    {"cb_11",  126, "Merkfähigkeitsübung 1",   ExerciseForm::Form5, "1"},
    {"cb_14",  128, "Merkfähigkeitsübung 2",   ExerciseForm::Form5, "2"},
    {"cb_15",  129, "Merkfähigkeitsübung 3",   ExerciseForm::Form5, "3"},
}};
// clang-format on

// The tasks of one round of the arithmetic: its answer buttons, and the points a round can give.
inline constexpr int kArithmeticTaskCount = 15;

class ExerciseCatalogue {
 public:
  // The entry of a menu button, or none for any other control.
  static constexpr std::optional<ExerciseEntry> find_entry(std::string_view button) {
    for (const ExerciseEntry& entry : kExerciseEntries) {
      if (entry.button == button) return entry;
    }
    return std::nullopt;
  }
  // The entry of the exercise that window `form` plays with the hand-off text `variant`, or none
  // when the menu offers no such exercise.
  static constexpr std::optional<ExerciseEntry> find_exercise(ExerciseForm form,
                                                              std::string_view variant) {
    for (const ExerciseEntry& entry : kExerciseEntries) {
      if (entry.form == form && entry.variant == variant) return entry;
    }
    return std::nullopt;
  }
  // The fifteen entries, grouped by exercise window.
  static std::span<const ExerciseEntry> all_entries() { return kExerciseEntries; }
};
