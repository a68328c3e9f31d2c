// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the six card arrangements.
#include "memory_layouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>

// Index i holds number i+1, so layout n is kRows[n-1].
TEST(MemoryLayoutsTest, RowsAreNumberedOneToSix) {
  for (std::size_t index = 0; index < MemoryLayouts::kRows.size(); ++index) {
    EXPECT_EQ(MemoryLayouts::kRows[index].number, static_cast<int>(index) + 1);
  }
}

// Sorting each row's cards and comparing them with 1..20 proves every row is a permutation: no
// card is missing or doubled.
TEST(MemoryLayoutsTest, EachRowPutsEveryCardInExactlyOneSlot) {
  std::array<int, 20> every_card{};
  std::iota(every_card.begin(), every_card.end(), 1);
  for (const MemoryLayout& layout : MemoryLayouts::kRows) {
    SCOPED_TRACE(layout.number);
    auto cards = layout.cards_in_slots;
    std::ranges::sort(cards);
    EXPECT_EQ(cards, every_card);
  }
}

// Spot check of layout 1: the cards in its first five slots and its last slot.
TEST(MemoryLayoutsTest, LayoutOneStartsWithPairsThreeSixNineTwoFive) {
  const auto& cards = MemoryLayouts::kRows[0].cards_in_slots;
  EXPECT_EQ((std::array{cards[0], cards[1], cards[2], cards[3], cards[4]}),
            (std::array{3, 6, 9, 2, 5}));
  EXPECT_EQ(cards[19], 19);
}
