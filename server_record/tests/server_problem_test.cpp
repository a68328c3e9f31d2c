// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of telling problems apart from libpq's messages and the connection's phase, without a
// server; and of the service lookup held to libpq's own.
#include "server_problem.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>

#include "service_cases.h"
#include "service_lookup.h"

namespace {

struct MessageCase {
  std::string_view message;
  std::optional<std::string_view> sqlstate;
};

struct AttemptCase {
  std::string_view what;
  ConnectAttempt attempt;
  ServerProblem problem;
};

}  // namespace

TEST(ServerProblem, TheSqlstateIsReadFromAVerboseMessageInAnyLanguage) {
  // clang-format off
  const MessageCase cases[] = {
      {R"(connection to server at "127.0.0.1", port 5432 failed: FATAL:  28P01: password authentication failed for user "seat")", "28P01"},
      {R"(Verbindung zum Server auf »127.0.0.1«, Port 5432 fehlgeschlagen: FATAL:  3D000: Datenbank »x« existiert nicht)", "3D000"},
      {R"(connection to server at "a" failed: FATAL:  57P03: the database system is starting up
connection to server at "b" failed: FATAL:  28000: role "x" does not exist)", "28000"},
      {R"(connection to server at "127.0.0.1", port 5439 failed: Connection refused)", std::nullopt},
      {"FATAL:  password authentication failed for user \"seat\"", std::nullopt},
      {"ERROR:  28p01: lower case is no SQLSTATE", std::nullopt},
      {"", std::nullopt},
  };
  // clang-format on
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(sqlstate_in_message(c.message), c.sqlstate);
  }
}

TEST(ServerProblem, AFailedConnectionIsToldByItsPhaseAndTheServersCode) {
  using P = ServerProblem;
  // clang-format off
  const AttemptCase cases[] = {
      // what                        tls    password message                                 problem
      {"refused",                    {false, false, "Connection refused"},                    P::unreachable},
      {"no such host",               {false, false, "could not translate host name"},         P::unreachable},
      {"closed without a word",      {false, false, "server closed the connection"},          P::unreachable},
      {"certificate",                {true,  false, "certificate verify failed"},             P::certificate_not_verified},
      {"no TLS offered",             {true,  false, "server does not support SSL"},           P::certificate_not_verified},
      {"no password known",          {false, true,  "fe_sendauth: no password supplied"},     P::login_refused},
      {"wrong password",             {false, false, "FATAL:  28P01: password failed"},         P::login_refused},
      {"no such login",              {false, false, "FATAL:  28000: no pg_hba.conf entry"},    P::login_refused},
      {"no such database",           {false, false, "FATAL:  3D000: database does not exist"}, P::schema_missing},
      {"no right to connect",        {false, false, "FATAL:  42501: permission denied"},       P::not_allowed},
      {"starting up",                {false, false, "FATAL:  57P03: starting up"},             P::unreachable},
      {"too many connections",       {false, false, "FATAL:  53300: too many clients"},        P::unreachable},
      {"anything else",              {false, false, "FATAL:  XX000: internal error"},          P::other},
  };
  // clang-format on
  for (const AttemptCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ServerFailure failure = connect_failure(c.attempt);
    EXPECT_EQ(failure.problem, c.problem);
    EXPECT_EQ(failure.message, c.attempt.message);
  }
}

TEST(ServerProblem, ARefusedStatementIsToldByItsCode) {
  using P = ServerProblem;
  const std::pair<std::string_view, ServerProblem> cases[] = {
      {"42501", P::not_allowed},
      {"P0002", P::unknown_player},
      {"3F000", P::schema_missing},
      {"42883", P::schema_missing},
      {"08006", P::unreachable},
      {"23514", P::other},
      {"", P::other},
  };
  for (const auto& [sqlstate, problem] : cases) {
    SCOPED_TRACE(sqlstate);
    EXPECT_EQ(statement_failure(sqlstate, "said").problem, problem);
  }
}

// The service files hold for libpq what they hold for the lookup: a service libpq does not
// find fails the connection at once, a service it finds sends it to the service's host, a
// socket folder that does not exist.
TEST(ServiceLookup, AgreesWithLibpq) {
  ServiceFolder files;
  for (const ServiceCase& service_case : kServiceCases) {
    SCOPED_TRACE(service_case.what);
    files.lay_out(service_case);
    std::unique_ptr<PGconn, decltype(&PQfinish)> connection(PQconnectdb("service=denkfalke"),
                                                            &PQfinish);
    const std::string message = PQerrorMessage(connection.get());
    const bool libpq_found = message.find("/nonexistent") != std::string::npos ||
                             message.find("port=1") != std::string::npos ||
                             message.find(".s.PGSQL.1\"") != std::string::npos;
    EXPECT_EQ(libpq_found, service_case.defined) << message;
    EXPECT_EQ(defines_service(service_files_from_environment(), kServiceName),
              service_case.defined);
  }
}
