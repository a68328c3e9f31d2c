// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of who may do what on the server, at the SQL level, as each login would in psql: the
// grants and the row-level security of schema.sql.
#include <gtest/gtest.h>

#include <map>

#include "server_test_support.h"

namespace {

// A seat adds a round through the function the module calls.
SqlOutcome add_round(SqlClient& seat, std::string_view id, std::string_view class_name,
                     std::string_view player, int figure) {
  return seat.run(
      "SELECT denkfalke.add_round($1, $2, 120, $3, $4, 'Rechenübung 1', $5,"
      " NULL, NULL, 'Note 1', 40)",
      {std::string(id), std::to_string(kMondayMorning + figure), std::string(class_name),
       std::string(player), std::to_string(figure)});
}

// The classroom with a round of each child, each sent by a seat of the child's class.
class AccessTest : public ClassroomTest {
 protected:
  // A connection of the login's, made at its first use and kept for the test.
  SqlClient& as(std::string_view login) {
    auto found = clients_.find(login);
    if (found == clients_.end()) found = clients_.emplace(login, client(login)).first;
    return found->second;
  }

  void SetUp() override {
    ClassroomTest::SetUp();
    SqlClient seat_3a = client(kSeat3a);
    SqlClient seat_3b = client(kSeat3b);
    ASSERT_TRUE(add_round(seat_3a, "00000000-0000-4000-8000-000000000001", "3a", "Anna", 1).ok);
    ASSERT_TRUE(add_round(seat_3a, "00000000-0000-4000-8000-000000000002", "3a", "Ben", 2).ok);
    ASSERT_TRUE(add_round(seat_3b, "00000000-0000-4000-8000-000000000003", "3b", "Dora", 3).ok);
    ASSERT_TRUE(add_round(seat_3b, "00000000-0000-4000-8000-000000000004", "3b", "Emil", 4).ok);
  }

 private:
  std::map<std::string_view, SqlClient> clients_;
};

struct Sight {
  std::string_view login;
  std::string_view query;
  std::vector<std::string> rows;  // the first column of each row
};

struct Refusal {
  std::string_view what;
  std::string_view login;
  std::string_view statement;
  std::string_view sqlstate;  // the server's code for the refusal
};

// The rows a statement changed must be none for a change that must not happen.
struct Unseen {
  std::string_view login;
  std::string_view statement;
};

}  // namespace

TEST_F(AccessTest, EachLoginSeesItsOwnClassesAlone) {
  // clang-format off
  const Sight sights[] = {
      {kSeat3a,    "SELECT name FROM denkfalke.classes ORDER BY 1",                 {"3a"}},
      {kSeat3a,    "SELECT name FROM denkfalke.players ORDER BY 1",                 {"Anna", "Ben", "Clara"}},
      {kSeat3a,    "SELECT figure FROM denkfalke.played_rounds ORDER BY 1",         {"1", "2"}},
      {kSeat3a,    "SELECT kind FROM denkfalke.logins",                             {"seat"}},
      {kSeat3b,    "SELECT name FROM denkfalke.players ORDER BY 1",                 {"Dora", "Emil"}},
      {kSeat3b,    "SELECT figure FROM denkfalke.played_rounds ORDER BY 1",         {"3", "4"}},
      {kTeacher3a, "SELECT name FROM denkfalke.classes ORDER BY 1",                 {"3a"}},
      {kTeacher3a, "SELECT name FROM denkfalke.players ORDER BY 1",                 {"Anna", "Ben", "Clara"}},
      {kTeacher3a, "SELECT player FROM denkfalke.rounds ORDER BY 1",                {"Anna", "Ben"}},
      {kTeacher3a, "SELECT seat FROM denkfalke.rounds ORDER BY 1",                  {"seat_3a", "seat_3a"}},
      {kTeacher3a, "SELECT count(*) FROM denkfalke.played_rounds",                  {"2"}},
      {kTeacher3a, "SELECT login FROM denkfalke.logins",                            {"teacher_3a"}},
      {kTeacher3b, "SELECT class || ' ' || player FROM denkfalke.rounds ORDER BY 1", {"3b Dora", "3b Emil"}},
      {kTestAdmin, "SELECT player FROM denkfalke.rounds ORDER BY 1",                {"Anna", "Ben", "Dora", "Emil"}},
  };
  // clang-format on
  for (const Sight& sight : sights) {
    SCOPED_TRACE(std::string(sight.login) + ": " + std::string(sight.query));
    const SqlOutcome outcome = as(sight.login).run(std::string(sight.query));
    ASSERT_TRUE(outcome.ok) << outcome.message;
    EXPECT_EQ(outcome.column(), sight.rows);
  }
}

TEST_F(AccessTest, WhatALoginMayNotDoIsRefused) {
  // clang-format off
  const Refusal refusals[] = {
      {"a seat changes a round",            kSeat3a,    "UPDATE denkfalke.played_rounds SET figure = 0",                    "42501"},
      {"a seat deletes a round",            kSeat3a,    "DELETE FROM denkfalke.played_rounds",                              "42501"},
      {"a seat empties the rounds",         kSeat3a,    "TRUNCATE denkfalke.played_rounds",                                 "42501"},
      {"a seat adds for another class",     kSeat3a,    "SELECT denkfalke.add_round('00000000-0000-4000-8000-000000000009',"
                                                        " 1717394400, 120, '3b', 'Dora', 'Rechenübung 1', 9, NULL, NULL, NULL, NULL)",
                                                                                                                         "42501"},
      {"a seat inserts for another class",  kSeat3a,    "INSERT INTO denkfalke.played_rounds (round_id, player_id, played_at,"
                                                        " utc_offset_minutes, exercise, figure) SELECT gen_random_uuid(), g, now(),"
                                                        " 0, 'x', 1 FROM generate_series(1, 10) g"
                                                        " WHERE g NOT IN (SELECT id FROM denkfalke.players)",              "42501"},
      {"a seat sends under another's name", kSeat3a,    "INSERT INTO denkfalke.played_rounds (round_id, player_id, played_at,"
                                                        " utc_offset_minutes, exercise, figure, seat) SELECT"
                                                        " '00000000-0000-4000-8000-000000000011', id, now(), 0, 'x', 1, 'seat_3a_other'"
                                                        " FROM denkfalke.players WHERE name = 'Anna'",                     "42501"},
      {"a seat adds a child",               kSeat3a,    "SELECT denkfalke.add_player('3a', 'Mia')",                         "42501"},
      {"a seat renames a child",            kSeat3a,    "UPDATE denkfalke.players SET name = 'Anne'",                       "42501"},
      {"a seat reads the teachers' view",   kSeat3a,    "SELECT * FROM denkfalke.rounds",                                   "42501"},
      {"a seat allows itself a class",      kSeat3a,    "SELECT denkfalke.allow_seat('seat_3a', '3b')",                     "42501"},
      {"a teacher adds a round",            kTeacher3a, "SELECT denkfalke.add_round('00000000-0000-4000-8000-000000000012',"
                                                        " 1717394400, 120, '3a', 'Anna', 'Rechenübung 1', 9, NULL, NULL, NULL, NULL)",
                                                                                                                         "42501"},
      {"a teacher changes a round",         kTeacher3a, "UPDATE denkfalke.played_rounds SET figure = 0",                    "42501"},
      {"a teacher adds to another class",   kTeacher3a, "SELECT denkfalke.add_player('3b', 'Mia')",                         "42501"},
      {"a teacher renames in another class", kTeacher3a, "SELECT denkfalke.rename_player('3b', 'Dora', 'Dorle')",           "42501"},
      {"a teacher removes from another",    kTeacher3a, "SELECT denkfalke.remove_player('3b', 'Dora')",                     "42501"},
      {"a teacher moves a child",           kTeacher3a, "UPDATE denkfalke.players SET class_id = class_id",                 "42501"},
      {"a teacher inserts into another",    kTeacher3a, "INSERT INTO denkfalke.players (class_id, name)"
                                                        " SELECT max(id) + 1, 'Mia' FROM denkfalke.classes",               "42501"},
      {"a teacher allows a seat",           kTeacher3a, "SELECT denkfalke.allow_seat('seat_3b', '3a')",                     "42501"},
      {"a seat adds for the class it teaches", kSeat3aTeacher3b,
                                                        "SELECT denkfalke.add_round('00000000-0000-4000-8000-000000000014',"
                                                        " 1717394400, 120, '3b', 'Dora', 'Rechenübung 1', 9, NULL, NULL, NULL, NULL)",
                                                                                                                         "42501"},
      {"a teacher removes where it is a seat", kSeat3aTeacher3b, "SELECT denkfalke.remove_player('3a', 'Anna')",        "P0002"},
      {"a teacher renames where it is a seat", kSeat3aTeacher3b, "SELECT denkfalke.rename_player('3a', 'Anna', 'A')",   "P0002"},
      {"a login with no rights reads",      kStranger,  "SELECT * FROM denkfalke.players",                                  "42501"},
      {"a login with no rights adds",       kStranger,  "SELECT denkfalke.add_round('00000000-0000-4000-8000-000000000013',"
                                                        " 1717394400, 120, '3a', 'Anna', 'Rechenübung 1', 9, NULL, NULL, NULL, NULL)",
                                                                                                                         "42501"},
  };
  // clang-format on
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    const SqlOutcome outcome = as(refusal.login).run(std::string(refusal.statement));
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.sqlstate, refusal.sqlstate) << outcome.message;
  }
  EXPECT_EQ(admin().value("SELECT string_agg(figure::text, ',' ORDER BY figure)"
                          " FROM denkfalke.played_rounds"),
            "1,2,3,4");
  EXPECT_EQ(admin().value("SELECT string_agg(name, ',' ORDER BY name) FROM denkfalke.players"),
            "Anna,Ben,Clara,Dora,Emil");
}

TEST_F(AccessTest, ATeacherChangesNoChildOfAnotherClassPastTheFunctions) {
  const Unseen changes[] = {
      {kTeacher3a, "UPDATE denkfalke.players SET name = name || '!' WHERE name = 'Dora'"},
      {kTeacher3a, "DELETE FROM denkfalke.players WHERE name = 'Emil'"},
  };
  for (const Unseen& change : changes) {
    SCOPED_TRACE(change.statement);
    const SqlOutcome outcome = client(change.login).run(std::string(change.statement));
    EXPECT_TRUE(outcome.ok) << outcome.message;
    EXPECT_EQ(outcome.rows.size(), 0u);
  }
  EXPECT_EQ(admin().value("SELECT string_agg(name, ',' ORDER BY name) FROM denkfalke.players"
                          " WHERE class_id = denkfalke.class_id('3b')"),
            "Dora,Emil");
}

TEST_F(AccessTest, ATeacherAddsRenamesAndRemovesTheirChildren) {
  SqlClient teacher = client(kTeacher3a);
  ASSERT_TRUE(teacher.run("SELECT denkfalke.add_player('3a', ' Mia ')").ok);
  ASSERT_TRUE(teacher.run("SELECT denkfalke.rename_player('3a', 'Anna', 'Annika')").ok);
  ASSERT_TRUE(teacher.run("SELECT denkfalke.remove_player('3a', 'Ben')").ok);
  EXPECT_EQ(teacher.value("SELECT string_agg(name, ',' ORDER BY name) FROM denkfalke.players"),
            "Annika,Clara,Mia");
  // A rename keeps the child's rounds; a removal takes them.
  EXPECT_EQ(teacher.value("SELECT string_agg(player || ':' || figure, ',') FROM denkfalke.rounds"),
            "Annika:1");
  EXPECT_EQ(admin().value("SELECT count(*) FROM denkfalke.played_rounds"), "3");

  const SqlOutcome missing = teacher.run("SELECT denkfalke.remove_player('3a', 'Ben')");
  EXPECT_EQ(missing.sqlstate, "P0002") << missing.message;
}

TEST_F(AccessTest, ARoundSentAgainIsKeptOnce) {
  SqlClient seat = client(kOtherSeat3a);
  EXPECT_TRUE(add_round(seat, "00000000-0000-4000-8000-000000000001", "3a", "Anna", 1).ok);
  EXPECT_EQ(admin().value("SELECT count(*) FROM denkfalke.played_rounds"), "4");
  const SqlOutcome unknown =
      add_round(seat, "00000000-0000-4000-8000-000000000021", "3a", "Zoe", 5);
  EXPECT_EQ(unknown.sqlstate, "P0002") << unknown.message;
}
