// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: any variant text for the memory rules, then a round of picks and wait ticks.
// Input: a text with its length byte, the layout counter's value, then one byte per action.
#include <algorithm>

#include "fuzz_input.h"
#include "memory_exercise.h"

namespace {

void check_round_state(const MemoryExercise& exercise) {
  FUZZ_CHECK(0 <= exercise.found_pairs() && exercise.found_pairs() <= kMemoryPairCount);
  FUZZ_CHECK(exercise.failed_attempts() >= 0);
  FUZZ_CHECK(0 <= exercise.first_card() && exercise.first_card() <= kMemoryCardCount);
  FUZZ_CHECK(0 <= exercise.wait_count() && exercise.wait_count() < kMemoryWaitTicks);
  int found = 0;
  for (int pair = 1; pair <= kMemoryPairCount; ++pair) found += exercise.found(pair) ? 1 : 0;
  FUZZ_CHECK(found == exercise.found_pairs());
  const auto& set = exercise.card_set() ? *exercise.card_set() : kMemoryCardSets.front();
  for (int card = 0; card <= kMemoryCardCount + 1; ++card) {
    const int picture = exercise.picture_of(card);
    FUZZ_CHECK(picture == kMemoryBackPicture ||
               std::ranges::find(set.faces, picture) != set.faces.end());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  MemoryExercise exercise;
  exercise.set_up();
  const std::string_view text = input.text();
  const auto set = exercise.select_variant(text);
  FUZZ_CHECK(set.has_value() == is_digit_up_to(text, '4'));
  FUZZ_CHECK(exercise.variant_text() == text);
  exercise.start_round(input.number(-1, 8));
  check_round_state(exercise);
  while (!input.empty()) {
    const int action = input.number(0, 63);
    if (action < 24) {
      const MemoryPick pick = exercise.pick_card(action - 1);
      for (const int card : pick.update.redraw_cards)
        FUZZ_CHECK(1 <= card && card <= kMemoryCardCount);
      if (pick.result == PickResult::finished) FUZZ_CHECK(!exercise.last_result_text().empty());
    } else if (action < 40) {
      // The partner of the first card, to find pairs and reach the end.
      exercise.pick_card(exercise.first_card() == 0 ? action - 23 : partner(exercise.first_card()));
    } else if (action < 62) {
      for (const int card : exercise.wait_tick().update.redraw_cards) {
        FUZZ_CHECK(1 <= card && card <= kMemoryCardCount);
      }
    } else {
      FUZZ_CHECK(!exercise.result_text(input.any_int()).empty());
    }
    check_round_state(exercise);
    FUZZ_CHECK(exercise.round_over() == (exercise.found_pairs() == kMemoryPairCount));
  }
  return 0;
}
