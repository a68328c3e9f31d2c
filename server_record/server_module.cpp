// SPDX-License-Identifier: GPL-3.0-or-later
// The module the game loads when a school server is configured: its one entry gives the
// senders and readers that work with libpq.
#include <memory>
#include <string>
#include <utility>

#include "round_sender.h"
#include "server_reader.h"
#include "server_record.h"

namespace {

class PgServerRecordModule final : public ServerRecordModule {
 public:
  std::unique_ptr<RoundSender> start_sender(std::string connection,
                                            SendReportHandler report) override {
    return std::make_unique<PgRoundSender>(std::move(connection), std::move(report));
  }

  std::unique_ptr<ServerReader> open_reader(std::string connection) override {
    return std::make_unique<PgServerReader>(std::move(connection));
  }
};

}  // namespace

// Named by kGetServerRecordModule.
extern "C" __attribute__((visibility("default"))) ServerRecordModule*
denkfalke_server_record_module() {
  static PgServerRecordModule module;
  return &module;
}
