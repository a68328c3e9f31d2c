// SPDX-License-Identifier: GPL-3.0-or-later
// SqlClient: a plain blocking libpq connection for tests that look into the server past the
// module, or act as a login would in psql.
#pragma once

#include <libpq-fe.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SqlOutcome {
  bool ok = false;
  std::string sqlstate;  // the server's code when it refused the statement
  std::string message;
  std::vector<std::vector<std::optional<std::string>>> rows;

  // The first column of every row; "NULL" for none.
  std::vector<std::string> column() const;
};

class SqlClient {
 public:
  // Connects; connected() tells whether that worked, and error() why not.
  explicit SqlClient(const std::string& connection);

  bool connected() const { return PQstatus(connection_.get()) == CONNECTION_OK; }
  std::string error() const { return PQerrorMessage(connection_.get()); }

  // Runs a statement, with parameters as text.
  SqlOutcome run(const std::string& sql, const std::vector<std::string>& parameters = {});

  // The first column of the first row, or what went wrong as "error <SQLSTATE>: message".
  std::string value(const std::string& sql, const std::vector<std::string>& parameters = {});

 private:
  struct Closer {
    void operator()(PGconn* connection) const { PQfinish(connection); }
  };
  std::unique_ptr<PGconn, Closer> connection_;
};
