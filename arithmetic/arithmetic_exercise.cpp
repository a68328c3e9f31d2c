// SPDX-License-Identifier: GPL-3.0-or-later
// Rules of the arithmetic exercise: variant choice, judging of presses and grading.
#include "arithmetic_exercise.h"

#include <algorithm>

#include "printf_text.h"

namespace {

const ArithmeticTable* find_table(std::string_view variant) {
  const auto found = std::ranges::find(kArithmeticTables, variant, &ArithmeticTable::variant);
  return found == kArithmeticTables.end() ? nullptr : &*found;
}

const ArithmeticGradeBand& grade_band(int points) {
  // The last band starts at 0, so every possible score finds one.
  return *std::ranges::find_if(kArithmeticGradeBands, [points](const ArithmeticGradeBand& b) {
    return points >= b.min_points;
  });
}

bool is_task_number(int k) {
  return k >= 1 && k <= kArithmeticTaskCount;
}

}  // namespace

std::optional<std::string_view> ArithmeticExercise::select_variant(std::string_view variant) {
  variant_ = variant;
  if (const ArithmeticTable* table = find_table(variant)) return table->title;
  return std::nullopt;
}

void ArithmeticExercise::start_round() {
  points_ = 0;
  // An unknown variant keeps whatever an earlier round loaded, so the round still has texts.
  if (const ArithmeticTable* table = find_table(variant_)) loaded_ = table->rows;
  current_task_ = 1;
}

void ArithmeticExercise::drop_round() {
  current_task_ = 0;
  points_ = 0;
}

std::string_view ArithmeticExercise::button_text(int k) const {
  return is_task_number(k) ? loaded_[k - 1].button : std::string_view{};
}

std::string_view ArithmeticExercise::task_text() const {
  return round_running() ? loaded_[current_task_ - 1].task : std::string_view{};
}

bool ArithmeticExercise::press_answer(int k) {
  // Before the first round there is no task to judge, and after the last one nothing to add.
  if (!round_running()) return round_over();
  // Only the button's number counts: several buttons may show the same text.
  if (k == current_task_) ++points_;
  ++current_task_;
  return round_over();
}

std::string ArithmeticExercise::result_text() const {
  const ArithmeticGradeBand& band = grade_band(points_);
  return printf_text(band.points_line, points_) + std::string(band.grade);
}

std::string_view ArithmeticExercise::grade_text() const {
  return grade_band(points_).grade;
}

bool ArithmeticExercise::round_running() const {
  return is_task_number(current_task_);
}
