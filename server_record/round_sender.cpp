// SPDX-License-Identifier: GPL-3.0-or-later
// The sender's worker: batches taken from a queue, sent through a pipeline, reported back.
#include "round_sender.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <span>
#include <utility>

namespace {

// Rounds per transaction: a backlog goes in few round trips, and a failure costs little.
constexpr std::size_t kChunkRounds = 100;
// How long the sender's end waits for its worker before leaving it to end on its own.
constexpr std::chrono::seconds kWorkerEndWait{1};

constexpr const char* kAddRound = "add_round";
constexpr const char* kAddRoundSql =
    "SELECT denkfalke.add_round($1::uuid, $2::bigint, $3::integer, $4::text, $5::text,"
    " $6::text, $7::integer, $8::integer, $9::integer, $10::text, $11::integer)";

std::optional<std::string> text_of(const std::optional<int>& value) {
  if (!value) return std::nullopt;
  return std::to_string(*value);
}

PgParameters parameters_of(const ServerRound& round) {
  return {round.id,
          std::to_string(round.utc_seconds),
          std::to_string(round.utc_offset_minutes),
          round.class_name,
          round.player,
          round.exercise,
          std::to_string(round.figure),
          text_of(round.wrong),
          text_of(round.shown),
          round.grade,
          text_of(round.duration_seconds)};
}

SendReport report_of(std::span<const ServerRound> batch, std::size_t stored,
                     std::optional<ServerFailure> failure) {
  SendReport report;
  for (std::size_t i = 0; i < batch.size(); ++i) {
    (i < stored ? report.stored : report.unsent).push_back(batch[i].id);
  }
  report.failure = std::move(failure);
  return report;
}

std::optional<ServerFailure> open_for_sending(PgSession& session, const std::string& connection) {
  if (auto failure = session.open(connection)) return failure;
  if (auto failure = session.prepare(kAddRound, kAddRoundSql)) {
    session.close();
    return failure;
  }
  return std::nullopt;
}

// How one transaction of rounds ended: all stored, or none, and then why.
struct ChunkOutcome {
  std::optional<ServerFailure> failure;
  std::optional<std::size_t> refused_round;  // the round the server refused, when it was one
};

// The results of one queued statement: its refusal, if any.
bool take_statement_results(PgSession& session, std::optional<ServerFailure>& refusal) {
  for (PgResult result;;) {
    if (!session.next_result(result)) return false;
    if (!result) return true;
    if (!refusal) refusal = refusal_of(result.get());
  }
}

ChunkOutcome send_chunk(PgSession& session, std::span<const ServerRound> chunk) {
  session.begin_exchange();
  if (!session.enter_pipeline()) return {ServerFailure{ServerProblem::other, "no pipeline"}, {}};
  for (const ServerRound& round : chunk) {
    if (!session.queue_prepared(kAddRound, parameters_of(round))) return {session.failure(), {}};
  }
  if (!session.queue_sync() || !session.flush()) return {session.failure(), {}};
  ChunkOutcome outcome;
  for (std::size_t i = 0; i < chunk.size(); ++i) {
    std::optional<ServerFailure> refusal;
    if (!take_statement_results(session, refusal)) return {session.failure(), {}};
    if (refusal && !outcome.failure) outcome = {refusal, i};
  }
  // The sync ends the transaction: it is committed unless a statement failed.
  PgResult sync;
  if (!session.next_result(sync)) return {session.failure(), {}};
  session.exit_pipeline();
  if (session.connection_lost()) return {session.failure(), {}};
  if (!outcome.failure && (!sync || PQresultStatus(sync.get()) != PGRES_PIPELINE_SYNC)) {
    outcome.failure = refusal_of(sync.get())
                          .value_or(ServerFailure{ServerProblem::other,
                                                  "the transaction did not end as expected"});
  }
  return outcome;
}

// Sends the batch's rounds from `stored` on, chunk by chunk, counting those stored; stops at
// the first failure. When the server refused one round, those before it are stored.
std::optional<ServerFailure> send_from(PgSession& session, std::span<const ServerRound> batch,
                                       std::size_t& stored) {
  while (stored < batch.size()) {
    const auto chunk = batch.subspan(stored, std::min(kChunkRounds, batch.size() - stored));
    const ChunkOutcome outcome = send_chunk(session, chunk);
    if (!outcome.failure) {
      stored += chunk.size();
      continue;
    }
    if (outcome.refused_round.value_or(0) > 0) {
      const ChunkOutcome before = send_chunk(session, chunk.first(*outcome.refused_round));
      if (before.failure) return before.failure;
      stored += *outcome.refused_round;
    }
    return outcome.failure;
  }
  return std::nullopt;
}

struct Delivery {
  SendReport report;
  bool connect_failed = false;
};

// Sends one batch; a connection kept from before that has gone stale is opened afresh once.
Delivery deliver(PgSession& session, const std::string& connection,
                 std::span<const ServerRound> batch) {
  std::size_t stored = 0;
  std::optional<ServerFailure> failure;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const bool kept_from_before = session.is_sound();
    if (!kept_from_before) {
      if ((failure = open_for_sending(session, connection))) {
        return {report_of(batch, stored, failure), true};
      }
    }
    failure = send_from(session, batch, stored);
    const bool went_stale = failure && failure->problem == ServerProblem::unreachable;
    if (!kept_from_before || !went_stale) break;
  }
  return {report_of(batch, stored, std::move(failure)), false};
}

}  // namespace

struct PgRoundSender::Shared {
  Shared(std::string connection, SendReportHandler report, PgTimeouts timeouts)
      : connection(std::move(connection)), timeouts(timeouts), report(std::move(report)) {}

  // The next batch, or none once stopping.
  std::optional<std::vector<ServerRound>> next_batch() {
    std::unique_lock lock(queue_mutex);
    queue_changed.wait(lock, [&] { return stopping || !queue.empty(); });
    if (stopping) return std::nullopt;
    std::vector<ServerRound> batch = std::move(queue.front());
    queue.pop_front();
    return batch;
  }

  std::deque<std::vector<ServerRound>> take_queue() {
    std::lock_guard lock(queue_mutex);
    return std::exchange(queue, {});
  }

  void publish(SendReport sent) {
    std::lock_guard lock(report_mutex);
    if (report) report(std::move(sent));
  }

  // Sends the batches handed over until stopped.
  void work() {
    {
      PgSession session(stop_signal, timeouts);
      while (auto batch = next_batch()) {
        Delivery delivery = deliver(session, connection, *batch);
        const std::optional<ServerFailure> failure = delivery.report.failure;
        publish(std::move(delivery.report));
        // Batches already waiting would only fail the same way, one timeout after another.
        if (delivery.connect_failed) {
          for (const std::vector<ServerRound>& waiting : take_queue()) {
            publish(report_of(waiting, 0, failure));
          }
        }
      }
    }
    mark_ended();
  }

  void mark_ended() {
    std::lock_guard lock(end_mutex);
    ended = true;
    ended_changed.notify_all();
  }

  const std::string connection;
  const PgTimeouts timeouts;
  StopSignal stop_signal;

  std::mutex queue_mutex;
  std::condition_variable queue_changed;
  std::deque<std::vector<ServerRound>> queue;
  bool stopping = false;

  std::mutex report_mutex;
  SendReportHandler report;  // none once stopped

  std::mutex end_mutex;
  std::condition_variable ended_changed;
  bool ended = false;
};

PgRoundSender::PgRoundSender(std::string connection, SendReportHandler report, PgTimeouts timeouts)
    : shared_(std::make_shared<Shared>(std::move(connection), std::move(report), timeouts)),
      worker_([shared = shared_] { shared->work(); }) {}

PgRoundSender::~PgRoundSender() {
  stop();
  std::unique_lock lock(shared_->end_mutex);
  if (shared_->ended_changed.wait_for(lock, kWorkerEndWait, [&] { return shared_->ended; })) {
    lock.unlock();
    worker_.join();
  } else {
    // Stuck where no signal reaches (a host name lookup): it ends on its own, holding only
    // what it shares.
    worker_.detach();
  }
}

void PgRoundSender::send(std::vector<ServerRound> batch) {
  {
    std::lock_guard lock(shared_->queue_mutex);
    if (shared_->stopping) return;
    shared_->queue.push_back(std::move(batch));
  }
  shared_->queue_changed.notify_one();
}

void PgRoundSender::stop() {
  {
    std::lock_guard lock(shared_->queue_mutex);
    shared_->stopping = true;
    shared_->queue.clear();
  }
  shared_->queue_changed.notify_one();
  shared_->stop_signal.raise();
  std::lock_guard lock(shared_->report_mutex);
  shared_->report = nullptr;
}
