// SPDX-License-Identifier: GPL-3.0-or-later
// Round state and judging of the number and letter path, without any window.
#include "path_exercise.h"

#include "path_grade_table.h"
#include "path_layouts.h"

std::optional<PathVariant> PathExercise::select_variant(std::string_view text) {
  // The text is kept even when no variant matches, and a failed lookup clears any earlier variant.
  variant_text_ = text;
  variant_ = find_path_variant(text);
  return variant_;
}

void PathExercise::set_idle() {
  running_ = false;
  apply_visibility_rule();
}

std::optional<PathArrangement> PathExercise::start_round(int layout) {
  running_ = true;
  apply_visibility_rule();
  ticks_ = 0;
  layout_ = layout;
  // The layout is kept and the arrangement built from it; marks and the expected cell were already
  // reset by apply_visibility_rule.
  return arrangement(layout);
}

std::optional<PathArrangement> PathExercise::arrangement(int layout) const {
  if (!variant_) return std::nullopt;
  const std::optional<PathLayoutRow> row = PathLayouts::find(variant_->layout_group, layout);
  if (!row) return std::nullopt;
  PathArrangement placements;
  placements.reserve(static_cast<std::size_t>(row->slot_count));
  // A row lists, for slot s, the cell at cells[s - 1]; for example cells[0] = 7 puts cell 7 at the
  // home of slot 1.
  for (int slot = 1; slot <= row->slot_count; ++slot) {
    placements.push_back({slot, row->cells[index_of(slot)]});
  }
  return placements;
}

PressResult PathExercise::press_cell(int k) {
  // A hidden cell cannot be pressed; this also keeps presses outside a round from counting.
  if (!cell_visible(k) || next_cell_ != k - 1) return PressResult::ignored;
  // Only cell next_cell_ + 1 is accepted: after 1, 2 and 3 are pressed, 4 is accepted and a second
  // press on 3 is ignored.
  next_cell_ = k;
  found_[index_of(k)] = true;
  if (!variant_ || k != variant_->last_cell) return PressResult::accepted;
  running_ = false;
  apply_visibility_rule();
  // Only the kept result text is wanted here; the returned copy is dropped.
  result_text(ticks_);
  return PressResult::finished;
}

int PathExercise::count_tick() {
  // The count grows whether or not a round is running.
  return ++ticks_;
}

std::string PathExercise::result_text(int ticks) {
  if (!variant_) return {};
  result_text_ = PathGradeTable::of(variant_->grading).message(ticks);
  return result_text_;
}

std::string_view PathExercise::grade_text(int ticks) const {
  if (!variant_) return {};
  return PathGradeTable::of(variant_->grading).grade(ticks);
}

std::vector<int> PathExercise::visible_cells() const {
  std::vector<int> cells;
  for (int k = 1; k <= kPathCellCount; ++k) {
    if (cell_visible(k)) cells.push_back(k);
  }
  return cells;
}

bool PathExercise::cell_visible(int k) const {
  return is_cell(k) && visible_[index_of(k)];
}

bool PathExercise::found(int k) const {
  return is_cell(k) && found_[index_of(k)];
}

std::string PathExercise::cell_text(int k) const {
  if (variant_ && variant_->kind == PathCellKind::letters && 1 <= k && k <= variant_->cells) {
    // Letter cells count from 'A': cell 1 is "A", cell 3 is "C".
    return std::string(1, static_cast<char>('A' + (k - 1)));
  }
  return std::to_string(k);
}

int PathExercise::cell_count() const {
  return variant_ ? variant_->cells : kPathDefaultCells;
}

void PathExercise::apply_visibility_rule() {
  next_cell_ = 0;
  for (int k = 1; k <= kPathCellCount; ++k) {
    // For example a 20-cell variant shows cells 1 .. 20 while running and hides 21 .. 28.
    visible_[index_of(k)] = running_ && k <= cell_count();
  }
  found_.fill(false);
}
