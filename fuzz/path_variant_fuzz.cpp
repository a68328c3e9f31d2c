// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: any variant text for the path rules, then a round of presses and ticks.
// Input: a text with its length byte, the layout counter's value, then one byte per action.
#include "fuzz_input.h"
#include "path_exercise.h"

namespace {

void check_round_state(const PathExercise& exercise) {
  const int cells = exercise.cell_count();
  FUZZ_CHECK(cells == kPathDefaultCells || exercise.variant());
  FUZZ_CHECK(0 <= exercise.next_cell() && exercise.next_cell() <= cells);
  const auto visible = exercise.visible_cells();
  FUZZ_CHECK(visible.size() == (exercise.running() ? static_cast<std::size_t>(cells) : 0u));
  for (int k = 1; k <= kPathCellCount; ++k) {
    FUZZ_CHECK(exercise.found(k) == (exercise.running() && k <= exercise.next_cell()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  const std::string_view text = input.text();
  PathExercise exercise;
  const auto variant = exercise.select_variant(text);
  FUZZ_CHECK(variant.has_value() == is_digit_up_to(text, '6'));
  FUZZ_CHECK(exercise.variant_text() == text);
  for (int k = -1; k <= kPathCellCount + 2; ++k) FUZZ_CHECK(!exercise.cell_text(k).empty());

  const auto arrangement = exercise.start_round(input.number(-1, 5));
  if (arrangement) {
    for (const PathPlacement& placement : *arrangement) {
      FUZZ_CHECK(1 <= placement.slot && placement.slot <= kPathCellCount);
      FUZZ_CHECK(1 <= placement.cell && placement.cell <= kPathCellCount);
    }
  }
  check_round_state(exercise);
  bool finished = false;
  while (!input.empty()) {
    const int action = input.number(0, 63);
    if (action < 48) {
      // A press anywhere, also on cells that do not exist, or on the right one to reach the end.
      const int k = action < 32 ? action - 2 : exercise.next_cell() + 1;
      const int before = exercise.next_cell();
      const PressResult result = exercise.press_cell(k);
      if (result == PressResult::ignored) FUZZ_CHECK(exercise.next_cell() == before);
      if (result == PressResult::accepted)
        FUZZ_CHECK(exercise.running() && exercise.next_cell() == k);
      if (result == PressResult::finished) {
        FUZZ_CHECK(variant && k == variant->last_cell && !exercise.running());
        finished = true;
      }
    } else if (action < 62) {
      exercise.count_tick();
    } else {
      const std::string message = exercise.result_text(input.any_int());
      FUZZ_CHECK(message.empty() == !variant);
    }
    check_round_state(exercise);
    if (finished) FUZZ_CHECK(!exercise.last_result_text().empty());
  }
  return 0;
}
