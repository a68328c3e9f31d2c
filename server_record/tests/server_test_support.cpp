// SPDX-License-Identifier: GPL-3.0-or-later
// The school server's test support.
#include "server_test_support.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace {

constexpr std::string_view kClassroom = "classroom";

// The classroom database every test copies: the schema, two classes, their children and
// logins.
void make_classroom(const TestServer& server) {
  server.create_database(kClassroom);
  const ProgramResult applied = server.apply_schema(kClassroom);
  if (applied.status != 0) throw std::runtime_error("schema.sql failed:\n" + applied.output);
  SqlClient admin(server.admin_connection(kClassroom));
  const std::string password(kPassword);
  for (std::string_view login :
       {kSeat3a, kOtherSeat3a, kSeat3b, kTeacher3a, kTeacher3b, kSeat3aTeacher3b, kStranger}) {
    admin.run("CREATE ROLE " + std::string(login) + " LOGIN PASSWORD '" + password + "'");
  }
  const char* const setup[] = {
      "SELECT denkfalke.add_class('3a')",
      "SELECT denkfalke.add_class('3b')",
      "SELECT denkfalke.add_player('3a', 'Anna')",
      "SELECT denkfalke.add_player('3a', 'Ben')",
      "SELECT denkfalke.add_player('3a', 'Clara')",
      "SELECT denkfalke.add_player('3b', 'Dora')",
      "SELECT denkfalke.add_player('3b', 'Emil')",
      "SELECT denkfalke.allow_seat('seat_3a', '3a')",
      "SELECT denkfalke.allow_seat('seat_3a_other', '3a')",
      "SELECT denkfalke.allow_seat('seat_3b', '3b')",
      "SELECT denkfalke.allow_teacher('teacher_3a', '3a')",
      "SELECT denkfalke.allow_teacher('teacher_3b', '3b')",
      "SELECT denkfalke.allow_seat('seat_3a_teacher_3b', '3a')",
      "SELECT denkfalke.allow_teacher('seat_3a_teacher_3b', '3b')",
  };
  for (const char* statement : setup) {
    const SqlOutcome outcome = admin.run(statement);
    if (!outcome.ok) throw std::runtime_error(std::string(statement) + ": " + outcome.message);
  }
}

std::string round_id_of(int n) {
  char id[40];
  std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", n);
  return id;
}

}  // namespace

TestServer& shared_server() {
  static const std::unique_ptr<TestServer> server = [] {
    auto made = std::make_unique<TestServer>(TestServerOptions{.tls = true});
    make_classroom(*made);
    return made;
  }();
  return *server;
}

void ClassroomTest::SetUp() {
  database = new_database(true);
}

void ClassroomTest::TearDown() {
  server().start();
  SqlClient admin(server().admin_connection("postgres"));
  for (const std::string& made : databases_) {
    admin.run("DROP DATABASE IF EXISTS " + made + " WITH (FORCE)");
  }
}

std::string ClassroomTest::new_database(bool classroom) {
  static int made = 0;
  const std::string name = "test_" + std::to_string(++made);
  server().create_database(name, classroom ? std::optional(kClassroom) : std::nullopt);
  databases_.push_back(name);
  return name;
}

std::string ClassroomTest::another_classroom() {
  return new_database(true);
}

std::string ClassroomTest::empty_database() {
  return new_database(false);
}

std::string ClassroomTest::connection(std::string_view login,
                                      std::string_view other_database) const {
  return shared_server().socket_connection(login, other_database);
}

ServerRound numbered_round(int n, std::string player, std::string class_name) {
  ServerRound round;
  round.id = round_id_of(n);
  round.utc_seconds = kMondayMorning + n;
  round.utc_offset_minutes = 120;
  round.class_name = std::move(class_name);
  round.player = std::move(player);
  round.exercise = "Zahlenstraße 1";
  round.figure = n;
  round.grade = "Note 2";
  round.duration_seconds = n;
  return round;
}

std::vector<ServerRound> numbered_rounds(int first, int count, std::string player,
                                         std::string class_name) {
  std::vector<ServerRound> rounds;
  for (int n = first; n < first + count; ++n)
    rounds.push_back(numbered_round(n, player, class_name));
  return rounds;
}

std::string store_rounds(SqlClient& seat, const std::vector<ServerRound>& rounds) {
  const auto text = [](const auto& value) -> std::string {
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::optional<std::string>>) {
      return value.value_or("");
    } else {
      return value ? std::to_string(*value) : "";
    }
  };
  for (const ServerRound& r : rounds) {
    const SqlOutcome outcome = seat.run(
        "SELECT denkfalke.add_round($1, $2, $3, $4, $5, $6, $7, NULLIF($8, '')::integer,"
        " NULLIF($9, '')::integer, NULLIF($10, ''), NULLIF($11, '')::integer)",
        {r.id, std::to_string(r.utc_seconds), std::to_string(r.utc_offset_minutes), r.class_name,
         r.player, r.exercise, std::to_string(r.figure), text(r.wrong), text(r.shown),
         text(r.grade), text(r.duration_seconds)});
    if (!outcome.ok) return outcome.message;
  }
  return "";
}

std::vector<int> stored_figures(SqlClient& admin) {
  std::vector<int> figures;
  for (const std::string& figure :
       admin.run("SELECT figure FROM denkfalke.played_rounds ORDER BY row_id").column()) {
    figures.push_back(std::stoi(figure));
  }
  return figures;
}
