// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the seat's children: which child a local player is, which children a login plays
// for, and a local round as the server takes it.
#include "seat_children.h"

#include <gtest/gtest.h>

#include "fake_server_module.h"

namespace {

// 3a has Anna and Max, 4c has Max and Jürgen.
const std::vector<ServerPlayer> kChildren = {
    {1, "3a", "Anna"}, {2, "3a", "Max"}, {3, "4c", "Jürgen"}, {4, "4c", "Max"}};

struct PlayerCase {
  std::string_view player;
  std::optional<std::int64_t> child;
};

}  // namespace

TEST(SeatChildren, ALocalPlayerIsTheChildOfThatNameOrOfThatNameAndClass) {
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

TEST(SeatChildren, ASeatPlaysForTheChildrenOfItsClassesAlone) {
  FakeReader reader;
  reader.children = kChildren;
  reader.login_rights = {"seat_4c", {"4c"}, {"3a"}};
  const ServerAnswer<std::vector<ServerPlayer>> seat = read_seat_children(reader);
  ASSERT_TRUE(seat.value);
  EXPECT_EQ(*seat.value, (std::vector<ServerPlayer>{kChildren[2], kChildren[3]}));

  // A teacher's own computer plays for nobody; a login without rights may do nothing.
  reader.login_rights = {"teacher_3a", {}, {"3a"}};
  EXPECT_EQ(read_seat_children(reader).value, std::vector<ServerPlayer>{});
  reader.login_rights = {"stranger", {}, {}};
  EXPECT_EQ(read_seat_children(reader).failure->problem, ServerProblem::not_allowed);

  reader.failure = ServerProblem::unreachable;
  EXPECT_EQ(read_seat_children(reader).failure->problem, ServerProblem::unreachable);
}

TEST(SeatChildren, ALocalRoundGoesToTheServerForItsChild) {
  RoundRecord words = numbered_record(7, "Anna");
  words.exercise = "Merkfähigkeitsübung 2";
  words.words = WordTally{2, 12};
  words.grade.reset();
  words.duration_seconds.reset();

  const ServerRound sent = server_round_of(words, kChildren[0]);
  EXPECT_EQ(sent, (ServerRound{words.round_id, words.played_at.utc_seconds, 120, "3a", "Anna",
                               "Merkfähigkeitsübung 2", 7, 2, 12, std::nullopt, std::nullopt}));
}
