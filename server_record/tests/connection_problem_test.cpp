// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of what stops a connection, each told apart: a wrong password, no such login, a closed
// port, a server that does not answer, a missing database, a login without rights, and TLS
// with the right and with another certificate authority.
#include <gtest/gtest.h>

#include <iostream>

#include "server_reader.h"
#include "server_test_support.h"
#include "silent_server.h"

namespace {

using ConnectionProblemTest = ClassroomTest;

struct ProblemCase {
  std::string_view what;
  std::string connection;
  std::optional<ServerProblem> problem;  // none: it connects
};

// The problem of connecting, or none; the message goes with it, for the test's output.
std::optional<ServerProblem> problem_of_checking(const std::string& connection,
                                                 PgTimeouts timeouts = {}) {
  PgServerReader reader(connection, timeouts);
  const std::optional<ServerFailure> failure = reader.check();
  if (!failure) return std::nullopt;
  EXPECT_NE(failure->message, "");
  std::cout << "  " << failure->message << "\n";
  return failure->problem;
}

// A port on loopback that nothing listens on.
int closed_port() {
  const SilentServer taken_and_left;
  return taken_and_left.port();
}

}  // namespace

TEST_F(ConnectionProblemTest, EachProblemOfConnectingIsToldApart) {
  const std::string password(kPassword);
  // Over TCP, where a password is asked; no password file is read.
  const auto tcp = [&](std::string_view login, std::string_view password_given,
                       std::string_view database_named) {
    return server().tcp_connection(login, password_given, database_named) +
           " passfile=/nonexistent sslmode=disable";
  };
  const ProblemCase cases[] = {
      {"the right password", tcp(kSeat3a, password, database), std::nullopt},
      {"a wrong password", tcp(kSeat3a, "falsch", database), ServerProblem::login_refused},
      {"no password", server().tcp_connection(kSeat3a, "", database) + " passfile=/nonexistent",
       ServerProblem::login_refused},
      {"no such login", tcp("nobody", password, database), ServerProblem::login_refused},
      {"a closed port",
       "host=127.0.0.1 port=" + std::to_string(closed_port()) + " user=seat_3a dbname=x",
       ServerProblem::unreachable},
      {"no such socket", "host=/nonexistent port=5432 user=seat_3a", ServerProblem::unreachable},
      {"no such database", tcp(kSeat3a, password, "nothing_here"), ServerProblem::schema_missing},
      {"no schema", connection(kSeat3a, empty_database()), ServerProblem::schema_missing},
      {"a login without rights", tcp(kStranger, password, database), ServerProblem::not_allowed},
      {"no connection string", "this is no connection string", ServerProblem::other},
      {"an unknown parameter", "colour=blue", ServerProblem::other},
      {"a service not defined", "service=denkfalke_nowhere", ServerProblem::other},
  };
  for (const ProblemCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(problem_of_checking(c.connection), c.problem);
  }
}

TEST_F(ConnectionProblemTest, AServerThatDoesNotAnswerIsUnreachableAfterTheTimeout) {
  SilentServer silent;
  const std::string silent_connection =
      "host=127.0.0.1 port=" + std::to_string(silent.port()) + " user=seat_3a sslmode=disable";
  EXPECT_EQ(problem_of_checking(silent_connection, {.connect = std::chrono::milliseconds(300)}),
            ServerProblem::unreachable);
  EXPECT_TRUE(silent.accept_within(std::chrono::milliseconds(0)));
}

TEST_F(ConnectionProblemTest, VerifyFullConnectsWithTheServersAuthorityAndRefusesAnother) {
  ASSERT_TRUE(server().authority());
  const TestAuthority other = make_test_authority(server().folder() / "other", "other_authority");
  const auto with_authority = [&](const fs::path& certificate, std::string_view host) {
    return "host=" + std::string(host) + " port=" + std::to_string(server().port()) +
           " user=seat_3a password=" + std::string(kPassword) + " dbname=" + database +
           " sslmode=verify-full sslrootcert=" + certificate.string();
  };
  const ProblemCase cases[] = {
      {"the server's authority", with_authority(server().authority()->certificate, "localhost"),
       std::nullopt},
      {"the server's address", with_authority(server().authority()->certificate, "127.0.0.1"),
       std::nullopt},
      {"another authority", with_authority(other.certificate, "localhost"),
       ServerProblem::certificate_not_verified},
      {"no authority at all", with_authority(server().folder() / "none.crt", "localhost"),
       ServerProblem::certificate_not_verified},
  };
  for (const ProblemCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(problem_of_checking(c.connection), c.problem);
  }
  // And the connection is encrypted.
  SqlClient encrypted(with_authority(server().authority()->certificate, "localhost"));
  EXPECT_EQ(encrypted.value("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()"), "t");
}
