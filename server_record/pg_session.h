// SPDX-License-Identifier: GPL-3.0-or-later
// PgSession: one libpq connection, driven without blocking, so that every wait ends at a
// deadline or at once when its StopSignal is raised; and thin owners of libpq's results.
#pragma once

#include <libpq-fe.h>

#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "server_record.h"

struct PgResultCloser {
  void operator()(PGresult* result) const { PQclear(result); }
};
using PgResult = std::unique_ptr<PGresult, PgResultCloser>;

// A statement's parameters as text, none for NULL.
using PgParameters = std::vector<std::optional<std::string>>;

// Raised from any thread, it ends every wait of the sessions watching it, and every later one.
class StopSignal {
 public:
  StopSignal();
  ~StopSignal();
  StopSignal(const StopSignal&) = delete;
  StopSignal& operator=(const StopSignal&) = delete;

  void raise();
  // A descriptor that is readable once the signal is raised.
  int descriptor() const { return descriptor_; }

 private:
  int descriptor_;
};

struct PgTimeouts {
  std::chrono::milliseconds connect{10'000};   // to connect, TLS and login included
  std::chrono::milliseconds exchange{30'000};  // for the answer to a statement or a pipeline
};

class PgSession {
 public:
  PgSession(const StopSignal& stop, PgTimeouts timeouts);

  // Connects and checks that the server's schema is the game's; the failure otherwise, with
  // nothing left open.
  std::optional<ServerFailure> open(const std::string& connection);

  // Whether a connection is open and, as far as libpq has seen, still sound; reads what the
  // server sent meanwhile (a notice that it is shutting down, say).
  bool is_sound();

  void close() { connection_.reset(); }

  // The login of the open connection.
  std::string login() const { return connection_ ? PQuser(connection_.get()) : ""; }

  // Runs one statement and returns its result, or the failure: the server's refusal, or a
  // problem of the connection, which closes it.
  ServerAnswer<PgResult> run(const char* sql, const PgParameters& parameters);

  // Prepares a named statement on this connection.
  std::optional<ServerFailure> prepare(const char* name, const char* sql);

  // The steps of a pipeline: enter it, queue prepared statements and a sync, flush, and take
  // the results; every step but enter/exit closes the connection when it fails, and then
  // failure() says why.
  bool enter_pipeline();
  bool queue_prepared(const char* name, const PgParameters& parameters);
  bool queue_sync();
  bool flush();
  // The next result, null where a statement's results end; false on a failure.
  bool next_result(PgResult& result);
  void exit_pipeline();

  // Whether the connection broke (the server went away in the middle of a statement, say);
  // then it is closed and failure() says why.
  bool connection_lost();

  // What the last failed step ran into.
  const ServerFailure& failure() const { return failure_; }

  // Starts the deadline of an exchange with the server.
  void begin_exchange();

 private:
  struct ConnectionCloser {
    void operator()(PGconn* connection) const { PQfinish(connection); }
  };
  using Clock = std::chrono::steady_clock;
  enum class Wait { ready, timed_out, stopped };

  Wait wait_for(short events, Clock::time_point deadline);
  std::optional<ServerFailure> connect(const std::string& connection);
  std::optional<ServerFailure> check_schema();
  // Notes the failure of a wait or of the connection, closes it, and returns false.
  bool fail(Wait wait);
  bool fail_connection();

  const StopSignal& stop_;
  PgTimeouts timeouts_;
  std::unique_ptr<PGconn, ConnectionCloser> connection_;
  Clock::time_point deadline_{};
  ServerFailure failure_;
};

// A result's failure, when the server refused the statement.
std::optional<ServerFailure> refusal_of(const PGresult* result);

// The parameters as libpq takes them.
std::vector<const char*> parameter_values(const PgParameters& parameters);
