// SPDX-License-Identifier: GPL-3.0-or-later
// A school year of one class on a benchmark's own server: the database "bench" with the schema,
// class 3a of thirty children, a seat's login and a teacher's, and a year of the class's rounds.
// What fails ends the benchmark with the server's message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sql_client.h"
#include "test_server.h"

namespace school_year {

inline constexpr int kChildren = 30;
inline constexpr int kYearRounds = 100000;
inline constexpr std::int64_t kYearStart = 1725148800;  // 2024-09-01T00:00:00Z
inline constexpr int kYearWeeks = 42;
inline constexpr std::int64_t kLastWeekStart = kYearStart + (kYearWeeks - 1) * 7 * 86400;
inline constexpr std::string_view kPassword = "geheim";
inline constexpr std::string_view kDatabase = "bench";

// Runs `sql` as `client`, or ends the benchmark.
void run_or_exit(SqlClient& client, const std::string& sql);

// The database with the schema, class 3a of kChildren children ("Kind 1" ..), the login "seat"
// playing for it and "teacher" looking after it, both with kPassword.
void prepare(const TestServer& server);

// kYearRounds rounds of the class: every child every exercise of the menu in turn, at even
// steps through kYearWeeks weeks from kYearStart, inserted at once.
void fill_year(const TestServer& server);

// The connection of `login` over loopback TCP, without TLS.
std::string connection_of(const TestServer& server, std::string_view login);

}  // namespace school_year
