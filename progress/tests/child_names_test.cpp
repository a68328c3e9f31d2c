// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the children's names among the players: which child a local player is.
#include "child_names.h"

#include <gtest/gtest.h>

namespace {

// 3a has Anna and Max, 4c has Max and Jürgen.
const std::vector<ServerPlayer> kChildren = {
    {1, "3a", "Anna"}, {2, "3a", "Max"}, {3, "4c", "Jürgen"}, {4, "4c", "Max"}};

struct PlayerCase {
  std::string_view player;
  std::optional<std::int64_t> child;
};

}  // namespace

TEST(ChildNames, ALocalPlayerIsTheChildOfThatNameOrOfThatNameAndClass) {
  // clang-format off
  const PlayerCase cases[] = {
      {"Anna",             1},
      {"anna",             1},
      {"Anna (3a)",        1},
      {"Anna (4c)",        std::nullopt},  // no Anna in 4c
      {"Max",              std::nullopt},  // one in each class
      {"Max (4c)",         4},
      {"max (3A)",         2},
      {"Ju\u0308rgen",     3},             // decomposed as typed on some keyboards
      {"Spieler 1",        std::nullopt},
      {"",                 std::nullopt},
  };
  // clang-format on
  for (const PlayerCase& c : cases) {
    SCOPED_TRACE(c.player);
    const std::optional<ServerPlayer> child = child_of_player(c.player, kChildren);
    EXPECT_EQ(child ? std::optional(child->id) : std::nullopt, c.child);
  }
  EXPECT_EQ(child_player_name(kChildren[0]), "Anna (3a)");
}
