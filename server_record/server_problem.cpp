// SPDX-License-Identifier: GPL-3.0-or-later
// The problems, told by the SQLSTATEs of PostgreSQL's error codes and the phases of libpq.
#include "server_problem.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

struct CodeProblem {
  std::string_view sqlstate;  // a whole code, or a class of codes ("08")
  ServerProblem problem;
};

// clang-format off
constexpr std::array kCodeProblems{
    //  SQLSTATE  problem                                what the server said
    CodeProblem{"28000", ServerProblem::login_refused},   // no such login, or pg_hba refused it
    CodeProblem{"28P01", ServerProblem::login_refused},   // wrong password
    CodeProblem{"3D000", ServerProblem::schema_missing},  // no such database
    CodeProblem{"3F000", ServerProblem::schema_missing},  // no schema denkfalke
    CodeProblem{"42883", ServerProblem::schema_missing},  // a function of the schema is missing
    CodeProblem{"42P01", ServerProblem::schema_missing},  // a table of the schema is missing
    CodeProblem{"42501", ServerProblem::not_allowed},     // not granted, or not the login's class
    CodeProblem{"P0002", ServerProblem::unknown_player},  // no such child in the class
    CodeProblem{"08",    ServerProblem::unreachable},     // the connection failed
    CodeProblem{"53300", ServerProblem::unreachable},     // too many connections now
    CodeProblem{"57P01", ServerProblem::unreachable},     // the server is shutting down
    CodeProblem{"57P02", ServerProblem::unreachable},     // the server is crashing
    CodeProblem{"57P03", ServerProblem::unreachable},     // the server is starting or stopping
};
// clang-format on

bool is_sqlstate_character(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'Z');
}

ServerProblem problem_of(std::string_view sqlstate) {
  for (const CodeProblem& entry : kCodeProblems) {
    if (sqlstate.substr(0, entry.sqlstate.size()) == entry.sqlstate) return entry.problem;
  }
  return ServerProblem::other;
}

}  // namespace

std::optional<std::string> sqlstate_in_message(std::string_view message) {
  // libpq writes "SEVERITY:  " and then, verbose, "SQLSTATE: ".
  constexpr std::string_view kAfterSeverity = ":  ";
  std::optional<std::string> last;
  for (std::size_t at = message.find(kAfterSeverity); at != std::string_view::npos;
       at = message.find(kAfterSeverity, at + 1)) {
    const std::string_view code = message.substr(at + kAfterSeverity.size(), 6);
    if (code.size() == 6 && code[5] == ':' &&
        std::all_of(code.begin(), code.begin() + 5, is_sqlstate_character)) {
      last = std::string(code.substr(0, 5));
    }
  }
  return last;
}

ServerFailure connect_failure(const ConnectAttempt& attempt) {
  if (attempt.failed_in_tls) return {ServerProblem::certificate_not_verified, attempt.message};
  if (auto sqlstate = sqlstate_in_message(attempt.message)) {
    return {problem_of(*sqlstate), attempt.message};
  }
  if (attempt.password_needed) return {ServerProblem::login_refused, attempt.message};
  // Refused, timed out, no such host, or closed by the server without a word.
  return {ServerProblem::unreachable, attempt.message};
}

ServerFailure statement_failure(std::string_view sqlstate, std::string message) {
  return {problem_of(sqlstate), std::move(message)};
}
