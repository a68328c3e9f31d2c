// SPDX-License-Identifier: GPL-3.0-or-later
// PgServerReader: the progress window's reads of the school server, on a connection of their
// own that is opened at the first read and again after it broke.
#pragma once

#include <string>

#include "pg_session.h"
#include "server_record.h"

class PgServerReader final : public ServerReader {
 public:
  explicit PgServerReader(std::string connection, PgTimeouts timeouts = {});

  std::optional<ServerFailure> check() override;
  ServerAnswer<LoginRights> rights() override;
  ServerAnswer<std::vector<ServerPlayer>> players() override;
  ServerAnswer<RoundsPage> rounds(std::int64_t player_id, std::optional<RoundsCursor> after,
                                  int limit) override;
  ServerAnswer<ClassOverview> class_overview(std::string_view class_name,
                                             std::int64_t week_start_utc_seconds) override;
  void stop() override { stop_signal_.raise(); }

 private:
  // Runs a query on the open connection, opening it first when needed.
  ServerAnswer<PgResult> query(const char* sql, const PgParameters& parameters);

  std::string connection_;
  StopSignal stop_signal_;
  PgSession session_;
};
