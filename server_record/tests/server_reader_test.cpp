// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the progress window's reads of the server, through the module's reader, as a seat
// and as a teacher.
#include "server_reader.h"

#include <gtest/gtest.h>

#include "server_test_support.h"

namespace {

using ServerReaderTest = ClassroomTest;

ServerRound round_of(int n, std::string player, std::string exercise, std::int64_t utc_seconds,
                     std::optional<std::string> grade, std::string class_name = "3a") {
  ServerRound round = numbered_round(n, std::move(player), std::move(class_name));
  round.exercise = std::move(exercise);
  round.utc_seconds = utc_seconds;
  round.grade = std::move(grade);
  return round;
}

std::vector<int> figures_of(const std::vector<StoredRound>& rounds) {
  std::vector<int> figures;
  for (const StoredRound& stored : rounds) figures.push_back(stored.round.figure);
  return figures;
}

std::int64_t id_of(PgServerReader& reader, std::string_view name) {
  const ServerAnswer<std::vector<ServerPlayer>> players = reader.players();
  for (const ServerPlayer& player : players.value.value()) {
    if (player.name == name) return player.id;
  }
  return -1;
}

}  // namespace

TEST_F(ServerReaderTest, TellsALoginsRights) {
  PgServerReader seat(connection(kSeat3a));
  const ServerAnswer<LoginRights> seat_rights = seat.rights();
  ASSERT_TRUE(seat_rights.value) << seat_rights.failure->message;
  EXPECT_EQ(seat_rights.value->login, kSeat3a);
  EXPECT_EQ(seat_rights.value->seat_classes, std::vector<std::string>{"3a"});
  EXPECT_FALSE(seat_rights.value->is_teacher());

  PgServerReader teacher(connection(kTeacher3a));
  const ServerAnswer<LoginRights> teacher_rights = teacher.rights();
  ASSERT_TRUE(teacher_rights.value);
  EXPECT_TRUE(teacher_rights.value->seat_classes.empty());
  EXPECT_EQ(teacher_rights.value->teacher_classes, std::vector<std::string>{"3a"});
  EXPECT_TRUE(teacher_rights.value->is_teacher());
}

TEST_F(ServerReaderTest, ThePlayersAreTheChildrenOfTheLoginsClasses) {
  PgServerReader reader(connection(kSeat3b));
  const ServerAnswer<std::vector<ServerPlayer>> players = reader.players();
  ASSERT_TRUE(players.value);
  ASSERT_EQ(players.value->size(), 2u);
  EXPECT_EQ((*players.value)[0].class_name, "3b");
  EXPECT_EQ((*players.value)[0].name, "Dora");
  EXPECT_EQ((*players.value)[1].name, "Emil");
  EXPECT_NE((*players.value)[0].id, (*players.value)[1].id);
}

TEST_F(ServerReaderTest, AChildsRoundsComeNewestFirstPageByPage) {
  SqlClient seat = client(kSeat3a);
  // Rounds 1..25 of Anna, played in that order, the last of the first page (16) in the same
  // second as the first of the next (15); and Ben's.
  std::vector<ServerRound> rounds = numbered_rounds(1, 25);
  rounds[14].utc_seconds = rounds[15].utc_seconds;
  ASSERT_EQ(store_rounds(seat, rounds), "");
  ASSERT_EQ(store_rounds(seat, numbered_rounds(100, 3, "Ben")), "");

  PgServerReader reader(connection(kSeat3a));
  const std::int64_t anna = id_of(reader, "Anna");
  std::vector<int> figures;
  std::optional<RoundsCursor> after;
  int pages = 0;
  do {
    const ServerAnswer<RoundsPage> page = reader.rounds(anna, after, 10);
    ASSERT_TRUE(page.value) << page.failure->message;
    for (int figure : figures_of(page.value->rounds)) figures.push_back(figure);
    after = page.value->next;
    ++pages;
  } while (after && pages < 10);
  EXPECT_EQ(pages, 3);
  std::vector<int> newest_first;
  for (int n = 25; n >= 1; --n) newest_first.push_back(n);
  EXPECT_EQ(figures, newest_first);

  const ServerAnswer<RoundsPage> first = reader.rounds(anna, std::nullopt, 1);
  const StoredRound& newest = first.value->rounds.at(0);
  EXPECT_EQ(newest.round, rounds[24]);
  EXPECT_EQ(newest.seat, kSeat3a);
  EXPECT_EQ(newest.player_id, anna);
}

TEST_F(ServerReaderTest, ASeatReadsNothingOfAnotherClass) {
  SqlClient seat_3b = client(kSeat3b);
  ASSERT_EQ(store_rounds(seat_3b, numbered_rounds(1, 3, "Dora", "3b")), "");
  PgServerReader reader_3b(connection(kSeat3b));
  const std::int64_t dora = id_of(reader_3b, "Dora");

  PgServerReader reader(connection(kSeat3a));
  const ServerAnswer<RoundsPage> page = reader.rounds(dora, std::nullopt, 10);
  ASSERT_TRUE(page.value);
  EXPECT_TRUE(page.value->rounds.empty());
  EXPECT_EQ(reader.class_overview("3b", 0).failure->problem, ServerProblem::not_allowed);
}

TEST_F(ServerReaderTest, AClassOverviewHasEachChildsLastRoundOfEachExerciseAndThisWeeksRounds) {
  const std::int64_t week_start = kMondayMorning - 8 * 3600;  // Monday, midnight in Berlin
  const std::int64_t last_week = week_start - 2 * 86400;
  SqlClient seat = client(kSeat3a);
  ASSERT_EQ(
      store_rounds(seat,
                   {
                       round_of(1, "Anna", "Rechenübung 1", last_week, "Note 4"),
                       round_of(2, "Anna", "Rechenübung 1", week_start + 60, "Note 2"),
                       round_of(3, "Anna", "Memory 2", last_week + 60, "Note 3"),
                       round_of(4, "Ben", "Merkfähigkeitsübung 1", week_start + 120, std::nullopt),
                       round_of(5, "Anna", "Rechenübung 1", last_week + 120, "Note 5"),
                   }),
      "");
  SqlClient other_class = client(kSeat3b);
  ASSERT_EQ(
      store_rounds(other_class, {round_of(6, "Dora", "Memory 2", week_start, "Note 1", "3b")}), "");

  PgServerReader reader(connection(kTeacher3a));
  const std::int64_t anna = id_of(reader, "Anna");
  const std::int64_t ben = id_of(reader, "Ben");
  const ServerAnswer<ClassOverview> overview = reader.class_overview("3a", week_start);
  ASSERT_TRUE(overview.value) << overview.failure->message;
  std::vector<std::string> names;
  for (const ServerPlayer& player : overview.value->players) names.push_back(player.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Anna", "Ben", "Clara"}));

  std::vector<std::string> cells;
  for (const LastRound& last : overview.value->last_rounds) {
    cells.push_back((last.player_id == anna  ? "Anna "
                     : last.player_id == ben ? "Ben "
                                             : "? ") +
                    last.exercise + ": " + last.grade.value_or("-") + " " +
                    std::to_string(last.figure));
  }
  EXPECT_EQ(cells,
            (std::vector<std::string>{"Anna Memory 2: Note 3 3", "Anna Rechenübung 1: Note 2 2",
                                      "Ben Merkfähigkeitsübung 1: - 4"}));
  EXPECT_EQ(figures_of(overview.value->week_rounds), (std::vector<int>{2, 4}));
}
