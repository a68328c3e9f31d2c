// SPDX-License-Identifier: GPL-3.0-or-later
// A school server's module for the server link's tests, without a server: its sender keeps the
// batches handed over and reports what the test tells it, from a thread of its own; its reader
// answers as the test set it; the local record's outbox is kept in memory. And a link started
// with any module.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "round_outbox.h"
#include "server_link.h"
#include "server_record.h"

class FakeSender final : public RoundSender {
 public:
  // Sets `stopped` when stopped.
  FakeSender(SendReportHandler report, bool& stopped)
      : report_(std::move(report)), stopped_(stopped) {}
  void send(std::vector<ServerRound> batch) override;
  void stop() override;

  // The batches handed over so far.
  std::vector<std::vector<ServerRound>> batches() const;
  // Reports the oldest batch not yet reported, from another thread: the first `stored` rounds
  // stored, the rest not, stopped by `failure` when given.
  void report_next(std::size_t stored, std::optional<ServerProblem> failure = std::nullopt);
  void report_all_stored() { report_next(static_cast<std::size_t>(-1)); }

 private:
  mutable std::mutex mutex_;
  SendReportHandler report_;
  std::vector<std::vector<ServerRound>> batches_;
  std::size_t reported_ = 0;
  bool& stopped_;
};

// Holds whoever waits at it until it is opened.
class Gate {
 public:
  void wait();
  void open();
  bool has_waiter() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
  bool waiting_ = false;
};

class FakeReader final : public ServerReader {
 public:
  FakeReader() = default;
  FakeReader(const FakeReader& setup, std::shared_ptr<int> open);
  ~FakeReader() override;

  std::optional<ServerFailure> check() override { return std::nullopt; }
  ServerAnswer<LoginRights> rights() override;
  ServerAnswer<std::vector<ServerPlayer>> players() override;
  ServerAnswer<RoundsPage> rounds(std::int64_t, std::optional<RoundsCursor>, int) override {
    return {};
  }
  ServerAnswer<ClassOverview> class_overview(std::string_view, std::int64_t) override { return {}; }
  void stop() override {}

  // What the server tells; set before the link asks.
  LoginRights login_rights;
  std::vector<ServerPlayer> children;
  std::optional<ServerProblem> failure;
  // Where it asks for the rights, when set: as a host name lookup that no stop reaches.
  std::shared_ptr<Gate> stuck;

 private:
  std::shared_ptr<int> open_;  // counts the readers of a module that are open
};

class FakeModule final : public ServerRecordModule {
 public:
  std::unique_ptr<RoundSender> start_sender(std::string connection,
                                            SendReportHandler report) override;
  std::unique_ptr<ServerReader> open_reader(std::string connection) override;

  // The sender the link has, once it has it, and whether it was stopped.
  FakeSender* sender = nullptr;
  bool sender_stopped = false;
  // What each reader opened from now on tells, and how many are open.
  FakeReader reader_setup;
  std::shared_ptr<int> readers_open = std::make_shared<int>(0);
  std::string connection;
};

class FakeOutbox final : public RoundOutbox {
 public:
  std::vector<RoundRecord> unsent(int limit, const PlayerFilter& sendable) override;
  void mark_sent(const std::vector<std::string>& ids) override;

  std::vector<RoundRecord> waiting;  // in the order played
  std::vector<std::string> sent;     // ids marked sent, in the order marked
};

// Round n of a player: its id tells n, and its figure is n.
RoundRecord numbered_record(int n, std::string player);

// A link started with the module that `load` finds, once it knows the seat's children or what
// stops it; none when neither comes within `patience_ms`.
std::unique_ptr<ServerLink> started_link(std::string connection, ServerLink::ModuleLoader load,
                                         RoundOutbox& outbox, int patience_ms);
