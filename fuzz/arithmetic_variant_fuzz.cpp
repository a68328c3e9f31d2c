// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: any variant text for the arithmetic rules, then rounds of answer presses.
// Input: a text with its length byte, then one byte per action.
#include "arithmetic_exercise.h"
#include "fuzz_input.h"

namespace {

// Runs after every action and checks the round's invariants; `loaded` says whether any start_round
// has run with a recognized variant, which is when the task and button texts must be filled.
void check_round_state(const ArithmeticExercise& exercise, bool loaded) {
  FUZZ_CHECK(0 <= exercise.current_task() && exercise.current_task() <= kArithmeticTaskCount + 1);
  FUZZ_CHECK(0 <= exercise.points() && exercise.points() <= kArithmeticTaskCount);
  // Points cannot outrun the tasks passed: at task 3 at most 2 points; at task 0 the max keeps the
  // bound at 0 rather than -1.
  FUZZ_CHECK(exercise.points() <= std::max(exercise.current_task() - 1, 0));
  FUZZ_CHECK(exercise.round_running() ==
             (1 <= exercise.current_task() && exercise.current_task() <= kArithmeticTaskCount));
  FUZZ_CHECK(exercise.task_text().empty() == (!exercise.round_running() || !loaded));
  for (int k = 1; k <= kArithmeticTaskCount; ++k)
    FUZZ_CHECK(exercise.button_text(k).empty() == !loaded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  ArithmeticExercise exercise;
  const std::string_view text = input.text();
  const auto title = exercise.select_variant(text);
  // Only the texts "1" and "2" select a variant and give a title.
  FUZZ_CHECK(title.has_value() == is_digit_up_to(text, '2'));
  FUZZ_CHECK(exercise.variant() == text);
  bool loaded = false;
  check_round_state(exercise, loaded);
  while (!input.empty()) {
    // Splits 0..31 as 18 arbitrary presses, 8 right presses, 3 starts, 1 drop and 2 result checks.
    const int action = input.number(0, 31);
    if (action < 18) {
      // Answers run from -1 through 16.
      const bool over = exercise.press_answer(action - 1);
      FUZZ_CHECK(over == exercise.round_over());
    } else if (action < 26) {
      exercise.press_answer(exercise.current_task());  // the right answer
    } else if (action < 29) {
      exercise.start_round();
      // Once set, `loaded` is never cleared, not even by drop_round.
      loaded = loaded || title.has_value();
    } else if (action < 30) {
      exercise.drop_round();
    } else {
      FUZZ_CHECK(!exercise.result_text().empty());
    }
    check_round_state(exercise, loaded);
  }
  return 0;
}
