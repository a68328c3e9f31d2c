// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: any variant text for the word rules, then a round: group, tempo text, the words
// shown and a few entries.
// Input: the variant text, the group counter's value, the tempo text (texts with their length
// byte), then one action per byte (entries are texts too).
#include "fuzz_input.h"
#include "word_exercise.h"
#include "word_tempo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  WordExercise exercise;
  const std::string_view text = input.text();
  const auto variant = exercise.select_variant(text);
  FUZZ_CHECK(variant.has_value() == is_digit_up_to(text, '3'));
  FUZZ_CHECK(exercise.variant_text() == text);
  const int group = input.number(-1, 7);
  const std::string_view tempo = input.text();
  exercise.start_round(group, tempo);
  FUZZ_CHECK(exercise.tempo_ms() == tempo_ms_from_text(tempo));
  FUZZ_CHECK(exercise.list().empty() == (!variant || group < 1 || group > 5));
  while (!input.empty()) {
    const int action = input.number(0, 3);
    if (action == 0) {
      const int shown = exercise.shown();
      const auto word = exercise.next_word();
      FUZZ_CHECK(exercise.shown() == shown + (word ? 1 : 0));
      if (word) FUZZ_CHECK(!word->empty());
    } else if (action == 1) {
      exercise.next_word_from(input.text());
    } else {
      const int counted = exercise.right() + exercise.wrong();
      const EntryJudgement judgement = exercise.judge_entry(input.text());
      FUZZ_CHECK(judgement.round_over == exercise.round_over());
      FUZZ_CHECK(exercise.right() + exercise.wrong() ==
                 counted + (judgement.result == EntryResult::ignored ? 0 : 1));
    }
    FUZZ_CHECK(0 <= exercise.right() && exercise.right() <= exercise.shown());
    FUZZ_CHECK(exercise.named().size() == static_cast<std::size_t>(exercise.right()));
    FUZZ_CHECK(!exercise.score_text().empty() && !exercise.result_text().empty());
  }
  return 0;
}
