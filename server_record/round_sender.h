// SPDX-License-Identifier: GPL-3.0-or-later
// PgRoundSender: sends the rounds handed to it from a worker thread with a connection of its
// own, in order and idempotently, a pipeline of up to a hundred rounds per transaction.
#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "pg_session.h"
#include "server_record.h"

class PgRoundSender final : public RoundSender {
 public:
  // Starts the worker; it connects when the first batch comes, and keeps the connection.
  PgRoundSender(std::string connection, SendReportHandler report, PgTimeouts timeouts = {});
  ~PgRoundSender() override;
  PgRoundSender(const PgRoundSender&) = delete;
  PgRoundSender& operator=(const PgRoundSender&) = delete;

  void send(std::vector<ServerRound> batch) override;
  void stop() override;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  std::thread worker_;
};
