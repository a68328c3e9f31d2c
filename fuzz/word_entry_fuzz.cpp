// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: any bytes typed as entries after a started round, judged against a model of the
// rule (a word shown and not yet named is right, a repeat or an empty entry is ignored, the rest
// is wrong, and nothing counts once the entries reach the words shown).
// Input: variant (1 .. 3), group (1 .. 5), words shown, then entries as texts with a length byte.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "word_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  WordExercise exercise;
  exercise.select_variant(std::string(1, static_cast<char>('0' + input.number(1, 3))));
  exercise.start_round(input.number(1, 5), "500");
  std::vector<std::string> shown;
  for (int n = input.number(0, 16); n > 0; --n) {
    if (const auto word = exercise.next_word()) shown.emplace_back(*word);
  }
  FUZZ_CHECK(exercise.shown() == static_cast<int>(shown.size()));

  std::vector<std::string> named;
  int right = 0;
  int wrong = 0;
  bool over = false;
  while (!input.empty()) {
    const std::string entry(input.text());
    EntryResult expected = EntryResult::wrong;
    if (over || entry.empty() || std::ranges::find(named, entry) != named.end()) {
      expected = EntryResult::ignored;
    } else if (std::ranges::find(shown, entry) != shown.end()) {
      expected = EntryResult::right;
    }
    if (expected == EntryResult::right) named.push_back(entry);
    right += expected == EntryResult::right ? 1 : 0;
    wrong += expected == EntryResult::wrong ? 1 : 0;
    over = over || right + wrong >= static_cast<int>(shown.size());

    const EntryJudgement judgement = exercise.judge_entry(entry);
    FUZZ_CHECK(judgement.result == expected);
    FUZZ_CHECK(judgement.round_over == over);
    FUZZ_CHECK(exercise.right() == right && exercise.wrong() == wrong);
  }
  return 0;
}
