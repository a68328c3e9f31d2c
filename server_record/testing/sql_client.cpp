// SPDX-License-Identifier: GPL-3.0-or-later
// The tests' blocking libpq connection.
#include "sql_client.h"

std::vector<std::string> SqlOutcome::column() const {
  std::vector<std::string> values;
  for (const auto& row : rows) values.push_back(row.empty() || !row[0] ? "NULL" : *row[0]);
  return values;
}

SqlClient::SqlClient(const std::string& connection)
    : connection_(PQconnectdb(connection.c_str())) {}

SqlOutcome SqlClient::run(const std::string& sql, const std::vector<std::string>& parameters) {
  std::vector<const char*> values;
  for (const std::string& parameter : parameters) values.push_back(parameter.c_str());
  std::unique_ptr<PGresult, decltype(&PQclear)> result(
      PQexecParams(connection_.get(), sql.c_str(), static_cast<int>(values.size()), nullptr,
                   values.data(), nullptr, nullptr, 0),
      &PQclear);
  SqlOutcome outcome;
  const ExecStatusType status = PQresultStatus(result.get());
  outcome.ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
  if (const char* sqlstate = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE)) {
    outcome.sqlstate = sqlstate;
  }
  outcome.message = result ? PQresultErrorMessage(result.get()) : error();
  for (int row = 0; row < PQntuples(result.get()); ++row) {
    auto& values_of_row = outcome.rows.emplace_back();
    for (int column = 0; column < PQnfields(result.get()); ++column) {
      if (PQgetisnull(result.get(), row, column)) {
        values_of_row.emplace_back();
      } else {
        values_of_row.emplace_back(PQgetvalue(result.get(), row, column));
      }
    }
  }
  return outcome;
}

std::string SqlClient::value(const std::string& sql, const std::vector<std::string>& parameters) {
  const SqlOutcome outcome = run(sql, parameters);
  if (!outcome.ok) return "error " + outcome.sqlstate + ": " + outcome.message;
  if (outcome.rows.empty() || outcome.rows[0].empty()) return "no rows";
  return outcome.rows[0][0].value_or("NULL");
}
