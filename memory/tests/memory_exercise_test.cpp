// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the memory rules: variants, rounds, picks, waits, grading and refused picks.
#include "memory_exercise.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Timer requests the exercise hands back to tell the window what to do with its wait timer. The
// leave and stop requests carry interval 0, so equality checks compare both the action and that
// zero.
const WaitTimerRequest leave_timer{WaitTimerAction::leave, 0};
const WaitTimerRequest stop_timer{WaitTimerAction::stop, 0};

// Builds the request expected whenever a wait starts afresh. The tests below use 1 for the set-up
// wait, 50 for the preview and 10 after a failed attempt.
WaitTimerRequest restart_timer(int interval_ms) {
  return {WaitTimerAction::restart, interval_ms};
}

// Inclusive on both ends, so cards_from_to(1, 20) gives the 20 numbers 1..20. A first above last
// gives an empty vector.
std::vector<int> cards_from_to(int first, int last) {
  std::vector<int> cards;
  for (int card = first; card <= last; ++card) cards.push_back(card);
  return cards;
}

// A window opened on a variant, its set-up wait over, and a round started in a layout.
class MemoryRoundTest : public testing::Test {
 protected:
  // Follows the window opening in order. set_up requests a one-tick wait, select_variant chooses
  // the card set, and the single wait_tick ends that set-up wait. After it every card is face
  // down, and picks are still refused until start_round.
  void open_window(std::string_view variant) {
    exercise.set_up();
    exercise.select_variant(variant);
    exercise.wait_tick();
  }

  // Every round started through this helper uses variant "1"; only the layout varies.
  void start(int layout) {
    open_window("1");
    exercise.start_round(layout);
  }

  // Ticks n times and returns the result of the last tick.
  MemoryTick tick(int times) {
    // Starts as "not ended, empty update", so tick(0) returns that value without touching the
    // exercise.
    MemoryTick last{false, {}};
    for (int count = 0; count < times; ++count) last = exercise.wait_tick();
    return last;
  }

  // The ASSERT fails the test at once if the preview is still running after kMemoryWaitTicks
  // ticks, so later picks never run inside a preview by accident.
  void end_preview() { ASSERT_TRUE(tick(kMemoryWaitTicks).wait_ended); }

  // Scans cards 1..kMemoryCardCount in order, so the result is ascending and can be compared
  // directly with cards_from_to or a literal vector.
  std::vector<int> face_up_cards() const {
    std::vector<int> cards;
    for (int card = 1; card <= kMemoryCardCount; ++card) {
      if (exercise.face_up(card)) cards.push_back(card);
    }
    return cards;
  }

  // gtest builds a fresh fixture for each TEST_F, so no exercise state carries over between tests.
  MemoryExercise exercise;
};

}  // namespace

// Card k and card k+10 form pair k for k from 1 to 10. Traced: card 11 gives pair 1 and partner 1,
// and card 20 gives pair 10 and partner 10.
TEST(MemoryCardsTest, CardsKAndKPlusTenFormPairK) {
  struct CardCase {
    int card, pair, partner;
  };
  constexpr CardCase kCases[] = {{1, 1, 11}, {7, 7, 17}, {10, 10, 20}, {11, 1, 1}, {20, 10, 10}};
  for (const CardCase& card : kCases) {
    SCOPED_TRACE(card.card);
    EXPECT_EQ(pair_of(card.card), card.pair);
    EXPECT_EQ(partner(card.card), card.partner);
  }
}

// Only the exact texts "1" to "4" are accepted. A blank on either side, a leading zero or the
// title itself are rejected. variant_text keeps whatever text was given, even a rejected one.
TEST(MemoryExerciseTest, SelectVariantTakesOnlyAnExactVariantText) {
  struct VariantCase {
    std::string_view text;
    std::optional<std::string_view> title;
  };
  const VariantCase cases[] = {
      {"1", "Memory 1"}, {"2", "Memory 2"}, {"3", "Memory 3"}, {"4", "Memory 4"},
      {"5", {}},         {"0", {}},         {"", {}},          {" 1", {}},
      {"1 ", {}},        {"01", {}},        {"Memory 1", {}},
  };
  for (const VariantCase& variant : cases) {
    SCOPED_TRACE(variant.text);
    // A new exercise per case, so a set chosen in one case cannot leak into the next.
    MemoryExercise exercise;
    const auto row = exercise.select_variant(variant.text);
    EXPECT_EQ(exercise.variant_text(), variant.text);
    ASSERT_EQ(row.has_value(), variant.title.has_value());
    EXPECT_EQ(exercise.card_set().has_value(), variant.title.has_value());
    if (row) {
      EXPECT_EQ(row->title, *variant.title);
    }
  }
}

// After "3" the set is known; the rejected "7" then clears it instead of keeping set 3.
TEST(MemoryExerciseTest, AnUnknownTextDropsTheEarlierCardSet) {
  MemoryExercise exercise;
  exercise.select_variant("3");
  EXPECT_FALSE(exercise.select_variant("7").has_value());
  EXPECT_FALSE(exercise.card_set().has_value());
}

// set_up asks for a one-tick wait and redraws nothing. Its first tick stops the timer and turns
// every card face down, which is why all 20 are redrawn. It also clears first_card and wait_count.
TEST_F(MemoryRoundTest, SetUpWaitEndsOnItsFirstTickAndCoversEveryCard) {
  const MemoryWindowUpdate set_up = exercise.set_up();
  EXPECT_EQ(set_up.wait_timer, restart_timer(1));
  EXPECT_TRUE(set_up.redraw_cards.empty());  // the template's pictures stay

  const MemoryTick first_tick = exercise.wait_tick();
  EXPECT_TRUE(first_tick.wait_ended);
  EXPECT_EQ(first_tick.update.wait_timer, stop_timer);
  EXPECT_EQ(first_tick.update.redraw_cards, cards_from_to(1, 20));
  EXPECT_TRUE(face_up_cards().empty());
  EXPECT_EQ(exercise.picture_of(1), kMemoryBackPicture);
  EXPECT_EQ(exercise.first_card(), 0);
  EXPECT_EQ(exercise.wait_count(), 0);
}

// Layout 2 puts card 11 in slot 1. Starting shows all 20 faces, records the layout and zeroes the
// failed attempts and the wait count.
TEST_F(MemoryRoundTest, StartShowsEveryFaceAndRequestsTheFiftyMillisecondPreview) {
  open_window("1");
  const MemoryStart started = exercise.start_round(2);
  EXPECT_EQ(started.update.wait_timer, restart_timer(50));
  EXPECT_EQ(started.update.redraw_cards, cards_from_to(1, 20));
  ASSERT_TRUE(started.arrangement.has_value());
  EXPECT_EQ(started.arrangement->front(), (SlotCard{1, 11}));
  EXPECT_EQ(exercise.layout(), 2);
  EXPECT_EQ(face_up_cards(), cards_from_to(1, 20));
  EXPECT_EQ(exercise.failed_attempts(), 0);
  EXPECT_EQ(exercise.wait_count(), 0);
}

// arrangement is static and returns slots in order, so slot n sits at index n-1.
TEST_F(MemoryRoundTest, LayoutFourSwapsCardsOneAndThreeAndKeepsFourToEightHome) {
  const auto slots = MemoryExercise::arrangement(4);
  ASSERT_TRUE(slots.has_value());
  EXPECT_EQ((*slots)[0], (SlotCard{1, 3}));
  EXPECT_EQ((*slots)[2], (SlotCard{3, 1}));
  for (int slot = 4; slot <= 8; ++slot) EXPECT_EQ((*slots)[slot - 1], (SlotCard{slot, slot}));
}

// The layouts -1 to 7 are tried; only 1 to 6 have an arrangement. Slots always come in order
// 1..20, whichever card sits in each.
TEST_F(MemoryRoundTest, EveryLayoutListsSlotsInOrderAndOnlyOneToSixExist) {
  for (int layout = -1; layout <= 7; ++layout) {
    SCOPED_TRACE(layout);
    const auto slots = MemoryExercise::arrangement(layout);
    ASSERT_EQ(slots.has_value(), layout >= 1 && layout <= 6);
    if (!slots) continue;
    for (int slot = 1; slot <= kMemoryCardCount; ++slot) EXPECT_EQ((*slots)[slot - 1].slot, slot);
  }
}

// Layout 0 has no arrangement, so start_round returns none. The faces are still shown as in any
// start.
TEST_F(MemoryRoundTest, StartBeforeTheCounterStepsMovesNoCard) {
  open_window("1");
  EXPECT_FALSE(exercise.start_round(0).arrangement.has_value());
  EXPECT_EQ(face_up_cards(), cards_from_to(1, 20));
}

// After 49 ticks the preview is still running with all faces up. The 50th tick stops the timer and
// turns every card down.
TEST_F(MemoryRoundTest, PreviewEndsOnItsFiftiethTick) {
  start(1);
  EXPECT_FALSE(tick(49).wait_ended);
  EXPECT_EQ(face_up_cards(), cards_from_to(1, 20));
  const MemoryTick last = exercise.wait_tick();
  EXPECT_TRUE(last.wait_ended);
  EXPECT_EQ(last.update.wait_timer, stop_timer);
  EXPECT_TRUE(face_up_cards().empty());
}

// A first pick changes no timer and redraws only the card picked.
TEST_F(MemoryRoundTest, FirstPickShowsTheCardAndLeavesTheTimer) {
  start(1);
  end_preview();
  const MemoryPick pick = exercise.pick_card(4);
  EXPECT_EQ(pick.result, PickResult::first);
  EXPECT_EQ(pick.update.wait_timer, leave_timer);
  EXPECT_EQ(pick.update.redraw_cards, std::vector{4});
  EXPECT_EQ(exercise.first_card(), 4);
  EXPECT_EQ(exercise.picture_of(4), 103);  // face 4 of variant "1"
}

// A match keeps the timer, marks the pair found and clears first_card. The later failed pick of
// cards 2 and 3 then turns down only the 18 unfound cards at the end of its wait. Cards 1 and 11
// stay up.
TEST_F(MemoryRoundTest, MatchedPairStaysFaceUpThroughLaterWaits) {
  start(1);
  end_preview();
  exercise.pick_card(1);
  const MemoryPick second = exercise.pick_card(11);
  EXPECT_EQ(second.result, PickResult::match);
  EXPECT_EQ(second.update.wait_timer, leave_timer);
  EXPECT_TRUE(exercise.found(1));
  EXPECT_EQ(exercise.found_pairs(), 1);
  EXPECT_EQ(exercise.first_card(), 0);

  exercise.pick_card(2);
  exercise.pick_card(3);
  const MemoryTick wait_end = tick(kMemoryWaitTicks);
  EXPECT_TRUE(wait_end.wait_ended);
  EXPECT_EQ(face_up_cards(), (std::vector{1, 11}));
  EXPECT_EQ(wait_end.update.redraw_cards.size(), 18u);
}

// Cards 1 and 2 are not partners, so the second pick fails and starts a 10 ms wait. Both cards and
// first_card 1 stay through 49 ticks; the 50th hides them and clears first_card.
TEST_F(MemoryRoundTest, FailedAttemptWaitEndsOnItsFiftiethTick) {
  start(1);
  end_preview();
  exercise.pick_card(1);
  const MemoryPick second = exercise.pick_card(2);
  EXPECT_EQ(second.result, PickResult::failed);
  EXPECT_EQ(second.update.wait_timer, restart_timer(10));
  EXPECT_EQ(exercise.failed_attempts(), 1);

  EXPECT_FALSE(tick(49).wait_ended);
  EXPECT_EQ(face_up_cards(), (std::vector{1, 2}));
  EXPECT_EQ(exercise.first_card(), 1);
  EXPECT_EQ(exercise.wait_count(), 49);

  EXPECT_TRUE(exercise.wait_tick().wait_ended);
  EXPECT_TRUE(face_up_cards().empty());
  EXPECT_EQ(exercise.first_card(), 0);
}

// A card is not its own partner, so picking it twice counts as a failed attempt, not a match.
TEST_F(MemoryRoundTest, PickingTheSameCardTwiceIsAFailedAttempt) {
  start(1);
  end_preview();
  exercise.pick_card(5);
  EXPECT_EQ(exercise.pick_card(5).result, PickResult::failed);
  EXPECT_EQ(exercise.failed_attempts(), 1);
}

// During the wait first_card is still 1, so card 11 picked at tick 20 matches it. The match leaves
// the timer alone, and 30 more ticks (20 + 30 = 50) end the original wait. Only pair 1 stays up.
TEST_F(MemoryRoundTest, MatchDuringAWaitIsJudgedAgainstTheFirstCard) {
  start(1);
  end_preview();
  exercise.pick_card(1);
  exercise.pick_card(2);
  tick(20);
  const MemoryPick late = exercise.pick_card(11);
  EXPECT_EQ(late.result, PickResult::match);
  EXPECT_EQ(late.update.wait_timer, leave_timer);  // the running wait goes on
  EXPECT_TRUE(tick(30).wait_ended);
  EXPECT_EQ(face_up_cards(), (std::vector{1, 11}));
}

// After 30 ticks card 3 is judged against first card 1 and fails. This raises the count to 2 and
// resets wait_count to 0, so a full 50 ticks are needed again.
TEST_F(MemoryRoundTest, SecondFailedAttemptDuringAWaitRestartsIt) {
  start(1);
  end_preview();
  exercise.pick_card(1);
  exercise.pick_card(2);
  tick(30);
  const MemoryPick again = exercise.pick_card(3);
  EXPECT_EQ(again.result, PickResult::failed);
  EXPECT_EQ(again.update.wait_timer, restart_timer(10));
  EXPECT_EQ(exercise.failed_attempts(), 2);
  EXPECT_EQ(exercise.wait_count(), 0);
  EXPECT_FALSE(tick(49).wait_ended);
  EXPECT_TRUE(exercise.wait_tick().wait_ended);
  EXPECT_TRUE(face_up_cards().empty());
}

// Layout 3, 20 ticks into the preview: cards 1 and 2 fail, so the preview's count is replaced by
// the failure wait counted from 0. All 20 cards stay up for 49 ticks and all go down on the 50th.
TEST_F(MemoryRoundTest, FailedAttemptCutsThePreviewShort) {
  start(3);
  tick(20);
  exercise.pick_card(1);
  const MemoryPick failed = exercise.pick_card(2);
  EXPECT_EQ(failed.update.wait_timer, restart_timer(10));
  EXPECT_EQ(exercise.wait_count(), 0);
  EXPECT_FALSE(tick(49).wait_ended);
  EXPECT_EQ(face_up_cards(), cards_from_to(1, 20));
  EXPECT_TRUE(exercise.wait_tick().wait_ended);
  EXPECT_TRUE(face_up_cards().empty());
}

// Three failed attempts, each with its full wait, then pairs 1 to 9 matched by picking k+10 then
// k. Pair 10 is the tenth match and finishes the round.
TEST_F(MemoryRoundTest, TenthMatchFinishesAndGradesTheFailedAttempts) {
  start(5);
  end_preview();
  for (int attempt = 0; attempt < 3; ++attempt) {
    exercise.pick_card(1);
    exercise.pick_card(2);
    tick(kMemoryWaitTicks);
  }
  for (int pair = 1; pair <= 9; ++pair) {
    exercise.pick_card(pair + 10);
    ASSERT_EQ(exercise.pick_card(pair).result, PickResult::match);
  }
  exercise.pick_card(10);
  EXPECT_FALSE(exercise.round_over());
  EXPECT_EQ(exercise.pick_card(20).result, PickResult::finished);
  EXPECT_TRUE(exercise.round_over());
  // Variant "1" grades by the table that gives Note 1 for 3 failed attempts.
  EXPECT_EQ(exercise.last_result_text(),
            "Gratulation:\nDu hattest 3 Fehlversuche.\nDas ist ein sehr gutes Ergebnis.\nNote 1");
  // After finishing all faces are up, and a further tick redraws nothing.
  EXPECT_EQ(face_up_cards(), cards_from_to(1, 20));
  EXPECT_TRUE(exercise.wait_tick().update.redraw_cards.empty());
  // The next opening begins a new round.
  open_window("1");
  // open_window clears round_over.
  EXPECT_FALSE(exercise.round_over());
}

// Before start every card shows the back. After start a card shows its pair's face, so cards 4 and
// 14 share one picture. With no valid set ("" or "9"), the faces of variant "1" are used.
TEST_F(MemoryRoundTest, CardPictureIsTheFaceOfItsPairInTheSelectedSet) {
  struct PictureCase {
    std::string_view variant;
    int card;
    int picture;
  };
  constexpr PictureCase kCases[] = {
      {"1", 1, 110},  {"1", 14, 103}, {"2", 13, 125}, {"3", 20, 122},
      {"4", 11, 133}, {"", 1, 110},   {"9", 12, 111},  // without a set the faces of variant "1" are
                                                       // shown
  };
  for (const PictureCase& picture : kCases) {
    SCOPED_TRACE(testing::Message() << "variant " << picture.variant << ", card " << picture.card);
    open_window(picture.variant);
    EXPECT_EQ(exercise.picture_of(picture.card), kMemoryBackPicture);
    exercise.start_round(1);
    EXPECT_EQ(exercise.picture_of(picture.card), picture.picture);
  }
}

// Eleven failed attempts land in different bands of the two tables. One exercise is reused, so
// each select_variant replaces the table of the one before. result_text also stores its text as
// last_result_text, while grade_text gives only the last line.
TEST(MemoryExerciseTest, ResultTextUsesTheTableOfTheVariant) {
  struct TableCase {
    std::string_view variant;
    // Variants "1", "2" and no set use table A; "3" and "4" use table B.
    std::string_view grade;  // for 11 failed attempts: "Note 2" by table A, "Note 1" by B
  };
  constexpr TableCase kCases[] = {
      {"1", "Note 2"}, {"2", "Note 2"}, {"3", "Note 1"},
      {"4", "Note 1"}, {"", "Note 2"},  {"5", "Note 2"},  // without a set: table A
  };
  MemoryExercise exercise;
  for (const TableCase& table : kCases) {
    SCOPED_TRACE(table.variant);
    exercise.select_variant(table.variant);
    const std::string text = exercise.result_text(11);
    EXPECT_TRUE(text.ends_with(table.grade)) << text;
    EXPECT_EQ(exercise.last_result_text(), text);
    EXPECT_EQ(exercise.grade_text(11), table.grade);
  }
}

// Before any set-up, and after opening but before start, every pick is refused. It redraws nothing
// and leaves the timer, so even pair 1/11 is never found.
TEST_F(MemoryRoundTest, PicksBeforeTheFirstStartOfAnOpeningAreRefused) {
  EXPECT_EQ(exercise.pick_card(1).result, PickResult::refused);  // never set up
  open_window("1");
  for (int card : {1, 11, 2, 12}) {
    const MemoryPick pick = exercise.pick_card(card);
    EXPECT_EQ(pick.result, PickResult::refused);
    EXPECT_TRUE(pick.update.redraw_cards.empty());
    EXPECT_EQ(pick.update.wait_timer, leave_timer);
  }
  EXPECT_TRUE(face_up_cards().empty());
  EXPECT_EQ(exercise.first_card(), 0);
  EXPECT_EQ(exercise.found_pairs(), 0);
}

// Reopening with variant "2" forgets found pairs and refuses picks until start_round. After the
// start, pair 1 can be matched again.
TEST_F(MemoryRoundTest, ReopeningRefusesPicksUntilStartAndForgetsFoundPairs) {
  start(1);
  end_preview();
  exercise.pick_card(1);
  exercise.pick_card(11);
  open_window("2");
  EXPECT_EQ(exercise.pick_card(2).result, PickResult::refused);
  EXPECT_EQ(exercise.found_pairs(), 0);
  exercise.start_round(1);
  exercise.pick_card(1);
  EXPECT_EQ(exercise.pick_card(11).result, PickResult::match);
}

// start_round in mid-round clears found pairs and first_card. The earlier match of pair 1 no
// longer counts, so nine matches are not enough.
TEST_F(MemoryRoundTest, StartDuringARoundBeginsAWholeNewRound) {
  start(1);
  end_preview();
  exercise.pick_card(1);
  exercise.pick_card(11);
  exercise.pick_card(2);
  exercise.start_round(3);
  EXPECT_EQ(exercise.found_pairs(), 0);
  EXPECT_EQ(exercise.first_card(), 0);
  end_preview();
  // Nine more pairs must not finish the round: ten are needed again.
  for (int pair = 1; pair <= 9; ++pair) {
    exercise.pick_card(pair);
    ASSERT_EQ(exercise.pick_card(pair + 10).result, PickResult::match);
  }
  EXPECT_FALSE(exercise.round_over());
  exercise.pick_card(10);
  EXPECT_EQ(exercise.pick_card(20).result, PickResult::finished);
}

// Picks on a found pair are refused every time without counting a failed attempt. With card 2
// pending, picking found card 1 is refused and card 2 stays the first card.
TEST_F(MemoryRoundTest, PicksOnCardsOfFoundPairsAreRefused) {
  start(1);
  end_preview();
  exercise.pick_card(1);
  exercise.pick_card(11);
  for (int pass = 0; pass < 10; ++pass) {
    EXPECT_EQ(exercise.pick_card(1).result, PickResult::refused);
    EXPECT_EQ(exercise.pick_card(11).result, PickResult::refused);
  }
  EXPECT_EQ(exercise.found_pairs(), 1);
  EXPECT_EQ(exercise.first_card(), 0);
  // A found card cannot complete a first pick either.
  exercise.pick_card(2);
  EXPECT_EQ(exercise.pick_card(1).result, PickResult::refused);
  EXPECT_EQ(exercise.first_card(), 2);
}

TEST_F(MemoryRoundTest, PicksOutsideTheCardsAreRefused) {
  start(1);
  // Numbers outside 1..20 are refused, here even during the preview, and first_card is untouched.
  for (int card : {0, -1, 21, 100}) {
    SCOPED_TRACE(card);
    EXPECT_EQ(exercise.pick_card(card).result, PickResult::refused);
  }
  EXPECT_EQ(exercise.first_card(), 0);
}

// set_up does not reset the failed attempts, the variant or the stored result text.
TEST_F(MemoryRoundTest, SetUpKeepsFailedAttemptsVariantAndResultText) {
  start(1);
  end_preview();
  exercise.pick_card(1);
  exercise.pick_card(2);
  exercise.result_text(1);
  const std::string result = exercise.last_result_text();
  exercise.set_up();
  EXPECT_EQ(exercise.failed_attempts(), 1);
  EXPECT_EQ(exercise.variant_text(), "1");
  EXPECT_EQ(exercise.last_result_text(), result);
  EXPECT_EQ(exercise.wait_count(), 49);
}
