// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the seat's children: which children a login plays for and sees, and a local round as
// the server takes it.
#include "seat_children.h"

#include <gtest/gtest.h>

#include "fake_server_module.h"

namespace {

// 3a has Anna and Max, 4c has Max and Jürgen.
const std::vector<ServerPlayer> kChildren = {
    {1, "3a", "Anna"}, {2, "3a", "Max"}, {3, "4c", "Jürgen"}, {4, "4c", "Max"}};

}  // namespace

TEST(SeatChildren, ASeatPlaysForTheChildrenOfItsClassesAloneAndSeesThoseOfAllItsClasses) {
  FakeReader reader;
  reader.children = kChildren;  // as the server gives them to a seat of 4c and teacher of 3a
  reader.login_rights = {"seat_4c", {"4c"}, {"3a"}};
  const ServerAnswer<LoginChildren> told = read_login_children(reader);
  ASSERT_TRUE(told.value);
  EXPECT_EQ(told.value->seat, (std::vector<ServerPlayer>{kChildren[2], kChildren[3]}));
  EXPECT_EQ(told.value->visible, kChildren);
  EXPECT_EQ(told.value->rights, reader.login_rights);

  // A teacher's own computer plays for nobody, and sees the class; a login without rights may do
  // nothing.
  reader.children = {kChildren[0], kChildren[1]};
  reader.login_rights = {"teacher_3a", {}, {"3a"}};
  const ServerAnswer<LoginChildren> teacher = read_login_children(reader);
  ASSERT_TRUE(teacher.value);
  EXPECT_EQ(teacher.value->seat, std::vector<ServerPlayer>{});
  EXPECT_EQ(teacher.value->visible, reader.children);
  reader.login_rights = {"stranger", {}, {}};
  EXPECT_EQ(read_login_children(reader).failure->problem, ServerProblem::not_allowed);

  reader.failure = ServerProblem::unreachable;
  EXPECT_EQ(read_login_children(reader).failure->problem, ServerProblem::unreachable);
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
