// SPDX-License-Identifier: GPL-3.0-or-later
// The session's non-blocking connection: libpq's polling and sending, each wait a poll() on the
// connection's socket and the stop signal until a deadline.
#include "pg_session.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <stdexcept>

#include "server_problem.h"
#include "server_schema.h"
#include "service_lookup.h"

namespace {

// libpq's message without the line break it ends with.
std::string message_of(const PGconn* connection) {
  std::string message = connection ? PQerrorMessage(connection) : "out of memory";
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
    message.pop_back();
  }
  return message;
}

// A connection string libpq cannot use, or one naming a service that is not defined, is told
// apart from a server that cannot be reached.
std::optional<ServerFailure> unusable_connection_string(const std::string& connection) {
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(connection.c_str(), &error);
  if (options == nullptr) {
    ServerFailure failure{ServerProblem::other, error ? error : "invalid connection string"};
    PQfreemem(error);
    return failure;
  }
  std::optional<ServerFailure> failure;
  for (const PQconninfoOption* option = options; option->keyword; ++option) {
    if (std::string_view(option->keyword) == "service" && option->val &&
        !defines_service(service_files_from_environment(), option->val)) {
      failure = ServerFailure{ServerProblem::other, "definition of service \"" +
                                                        std::string(option->val) + "\" not found"};
    }
  }
  PQconninfoFree(options);
  return failure;
}

}  // namespace

StopSignal::StopSignal() : descriptor_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (descriptor_ < 0) throw std::runtime_error("no eventfd for the stop signal");
}

StopSignal::~StopSignal() {
  ::close(descriptor_);
}

void StopSignal::raise() {
  const std::uint64_t one = 1;
  // The counter only grows, so the descriptor stays readable; a full counter is raised too.
  [[maybe_unused]] const ssize_t written = ::write(descriptor_, &one, sizeof one);
}

PgSession::PgSession(const StopSignal& stop, PgTimeouts timeouts)
    : stop_(stop), timeouts_(timeouts) {}

std::optional<ServerFailure> PgSession::open(const std::string& connection) {
  close();
  if (auto failure = connect(connection)) return failure;
  if (auto failure = check_schema()) {
    close();
    return failure;
  }
  return std::nullopt;
}

std::optional<ServerFailure> PgSession::connect(const std::string& connection) {
  if (auto failure = unusable_connection_string(connection)) return failure;
  const char* const keywords[] = {"dbname", "fallback_application_name", nullptr};
  const char* const values[] = {connection.c_str(), "denkfalke", nullptr};
  connection_.reset(PQconnectStartParams(keywords, values, 1));
  if (!connection_) return ServerFailure{ServerProblem::other, "out of memory"};
  PGconn* const pg = connection_.get();
  // The verbose message carries the server's SQLSTATE, which tells the problem in any language.
  PQsetErrorVerbosity(pg, PQERRORS_VERBOSE);
  ConnectAttempt attempt;
  const Clock::time_point deadline = Clock::now() + timeouts_.connect;
  PostgresPollingStatusType polling =
      PQstatus(pg) == CONNECTION_BAD ? PGRES_POLLING_FAILED : PGRES_POLLING_WRITING;
  while (polling != PGRES_POLLING_OK && polling != PGRES_POLLING_FAILED) {
    const Wait wait = wait_for(polling == PGRES_POLLING_READING ? POLLIN : POLLOUT, deadline);
    if (wait != Wait::ready) {
      fail(wait);
      return failure_;
    }
    const ConnStatusType before = PQstatus(pg);
    polling = PQconnectPoll(pg);
    attempt.failed_in_tls = polling == PGRES_POLLING_FAILED && before == CONNECTION_SSL_STARTUP;
  }
  if (polling == PGRES_POLLING_FAILED) {
    attempt.password_needed = PQconnectionNeedsPassword(pg) != 0;
    attempt.message = message_of(pg);
    close();
    return connect_failure(attempt);
  }
  PQsetErrorVerbosity(pg, PQERRORS_DEFAULT);
  if (PQsetnonblocking(pg, 1) != 0) {
    fail_connection();
    return failure_;
  }
  return std::nullopt;
}

std::optional<ServerFailure> PgSession::check_schema() {
  ServerAnswer<PgResult> answer = run("SELECT denkfalke.schema_version()", {});
  if (answer.failure) return answer.failure;
  const PGresult* result = answer.value->get();
  const std::string_view text =
      PQntuples(result) == 1 && !PQgetisnull(result, 0, 0) ? PQgetvalue(result, 0, 0) : "";
  int version = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), version).ec != std::errc()) {
    return ServerFailure{ServerProblem::schema_missing,
                         "denkfalke.schema_version() gave no number"};
  }
  if (auto problem = schema_problem(version)) {
    return ServerFailure{*problem, "the server's schema has version " + std::to_string(version) +
                                       ", this game's " + std::to_string(kSchemaVersion)};
  }
  return std::nullopt;
}

bool PgSession::is_sound() {
  if (!connection_) return false;
  if (PQstatus(connection_.get()) == CONNECTION_OK && PQconsumeInput(connection_.get()) != 0 &&
      PQstatus(connection_.get()) == CONNECTION_OK) {
    return true;
  }
  close();
  return false;
}

void PgSession::begin_exchange() {
  deadline_ = Clock::now() + timeouts_.exchange;
}

ServerAnswer<PgResult> PgSession::run(const char* sql, const PgParameters& parameters) {
  if (!connection_) return {std::nullopt, ServerFailure{ServerProblem::other, "not connected"}};
  begin_exchange();
  const std::vector<const char*> values = parameter_values(parameters);
  if (!PQsendQueryParams(connection_.get(), sql, static_cast<int>(values.size()), nullptr,
                         values.data(), nullptr, nullptr, 0)) {
    fail_connection();
    return {std::nullopt, failure_};
  }
  if (!flush()) return {std::nullopt, failure_};
  PgResult kept;
  for (PgResult result;;) {
    if (!next_result(result)) return {std::nullopt, failure_};
    if (!result) break;
    // The first refusal is what counts; otherwise the last result.
    if (!kept || !refusal_of(kept.get())) kept = std::move(result);
  }
  if (!kept) return {std::nullopt, ServerFailure{ServerProblem::other, "no result"}};
  if (connection_lost()) return {std::nullopt, failure_};
  if (auto refusal = refusal_of(kept.get())) return {std::nullopt, refusal};
  return {std::move(kept), std::nullopt};
}

std::optional<ServerFailure> PgSession::prepare(const char* name, const char* sql) {
  if (!connection_) return ServerFailure{ServerProblem::other, "not connected"};
  begin_exchange();
  if (!PQsendPrepare(connection_.get(), name, sql, 0, nullptr)) {
    fail_connection();
    return failure_;
  }
  if (!flush()) return failure_;
  std::optional<ServerFailure> refusal;
  for (PgResult result;;) {
    if (!next_result(result)) return failure_;
    if (!result) break;
    if (!refusal) refusal = refusal_of(result.get());
  }
  return refusal;
}

bool PgSession::enter_pipeline() {
  return PQenterPipelineMode(connection_.get()) == 1;
}

void PgSession::exit_pipeline() {
  if (connection_) PQexitPipelineMode(connection_.get());
}

bool PgSession::queue_prepared(const char* name, const PgParameters& parameters) {
  const std::vector<const char*> values = parameter_values(parameters);
  return PQsendQueryPrepared(connection_.get(), name, static_cast<int>(values.size()),
                             values.data(), nullptr, nullptr, 0) == 1 ||
         fail_connection();
}

bool PgSession::queue_sync() {
  return PQpipelineSync(connection_.get()) == 1 || fail_connection();
}

bool PgSession::flush() {
  for (;;) {
    const int flushed = PQflush(connection_.get());
    if (flushed == 0) return true;
    if (flushed < 0) return fail_connection();
    // Reading while writing keeps the server from waiting on a full socket.
    if (const Wait wait = wait_for(POLLIN | POLLOUT, deadline_); wait != Wait::ready) {
      return fail(wait);
    }
    if (!PQconsumeInput(connection_.get())) return fail_connection();
  }
}

bool PgSession::next_result(PgResult& result) {
  while (PQisBusy(connection_.get())) {
    if (const Wait wait = wait_for(POLLIN, deadline_); wait != Wait::ready) return fail(wait);
    if (!PQconsumeInput(connection_.get())) return fail_connection();
  }
  result.reset(PQgetResult(connection_.get()));
  return true;
}

PgSession::Wait PgSession::wait_for(short events, Clock::time_point deadline) {
  for (;;) {
    pollfd watched[2] = {{PQsocket(connection_.get()), events, 0}, {stop_.descriptor(), POLLIN, 0}};
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return Wait::timed_out;
    const int ready = ::poll(watched, 2, static_cast<int>(std::min<long long>(left, 60'000)));
    if (ready < 0 && errno != EINTR) return Wait::ready;  // libpq finds out what is wrong
    if (watched[1].revents != 0) return Wait::stopped;
    if (ready > 0 || watched[0].fd < 0) return Wait::ready;
  }
}

bool PgSession::fail(Wait wait) {
  failure_ = wait == Wait::stopped
                 ? ServerFailure{ServerProblem::other, "stopped"}
                 : ServerFailure{ServerProblem::unreachable, "no answer from the server in time"};
  close();
  return false;
}

bool PgSession::connection_lost() {
  if (PQstatus(connection_.get()) != CONNECTION_BAD) return false;
  fail_connection();
  return true;
}

bool PgSession::fail_connection() {
  failure_ = {ServerProblem::unreachable, message_of(connection_.get())};
  close();
  return false;
}

std::optional<ServerFailure> refusal_of(const PGresult* result) {
  switch (PQresultStatus(result)) {
    case PGRES_FATAL_ERROR:
    case PGRES_NONFATAL_ERROR:
    case PGRES_BAD_RESPONSE: {
      const char* sqlstate = PQresultErrorField(result, PG_DIAG_SQLSTATE);
      std::string message = PQresultErrorMessage(result);
      while (!message.empty() && message.back() == '\n') message.pop_back();
      return statement_failure(sqlstate ? sqlstate : "", std::move(message));
    }
    default:
      return std::nullopt;
  }
}

std::vector<const char*> parameter_values(const PgParameters& parameters) {
  std::vector<const char*> values;
  values.reserve(parameters.size());
  for (const std::optional<std::string>& parameter : parameters) {
    values.push_back(parameter ? parameter->c_str() : nullptr);
  }
  return values;
}
