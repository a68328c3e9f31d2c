// SPDX-License-Identifier: GPL-3.0-or-later
// What the school server's tests share: one test server for the whole test program, a
// classroom database copied afresh for each test, its logins, and numbered rounds.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "server_record.h"
#include "sql_client.h"
#include "test_server.h"

// Every test login's password.
inline constexpr std::string_view kPassword = "geheim";

// The logins of the classroom: two seats of 3a, a seat of 3b, a teacher of each class, a login
// that is a seat of 3a and the teacher of 3b, and a login with no rights at all.
inline constexpr std::string_view kSeat3a = "seat_3a";
inline constexpr std::string_view kOtherSeat3a = "seat_3a_other";
inline constexpr std::string_view kSeat3b = "seat_3b";
inline constexpr std::string_view kTeacher3a = "teacher_3a";
inline constexpr std::string_view kTeacher3b = "teacher_3b";
inline constexpr std::string_view kSeat3aTeacher3b = "seat_3a_teacher_3b";
inline constexpr std::string_view kStranger = "stranger";

// 2024-06-03T08:00:00+02:00, a Monday morning in Berlin's summer.
inline constexpr std::int64_t kMondayMorning = 1717394400;

// The test program's server (serving TLS too), made at its first use and stopped at its end.
TestServer& shared_server();

// A test on a fresh copy of the classroom: classes 3a (Anna, Ben, Clara) and 3b (Dora, Emil),
// the logins above allowed as their names say.
class ClassroomTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  TestServer& server() { return shared_server(); }
  // Another fresh copy of the classroom, or an empty database, for the test alone; its name.
  std::string another_classroom();
  std::string empty_database();

  // The connection string of a login through the socket, where no password is asked; on the
  // test's database or another.
  std::string connection(std::string_view login) const { return connection(login, database); }
  std::string connection(std::string_view login, std::string_view other_database) const;
  // A client connected as the login, or as the admin.
  SqlClient client(std::string_view login) const { return SqlClient(connection(login)); }
  SqlClient admin() const { return client(kTestAdmin); }

  std::string database;

 private:
  std::string new_database(bool classroom);

  std::vector<std::string> databases_;
};

// Round n of a numbered series of the child: its id tells n, it was played n seconds after
// Monday morning, and its figure is n.
ServerRound numbered_round(int n, std::string player = "Anna", std::string class_name = "3a");
std::vector<ServerRound> numbered_rounds(int first, int count, std::string player = "Anna",
                                         std::string class_name = "3a");

// Stores the rounds as the seat connected with `seat`, through denkfalke.add_round; "" when all
// were stored, else the server's message.
std::string store_rounds(SqlClient& seat, const std::vector<ServerRound>& rounds);

// The figures of the rounds on the server, in the order they arrived.
std::vector<int> stored_figures(SqlClient& admin);
