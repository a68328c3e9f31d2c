// SPDX-License-Identifier: GPL-3.0-or-later
// The record's outbox as the server link takes it.
#include "round_outbox.h"

namespace {

// The record keeps no rounds for a school server yet: nothing waits, and nothing is sent.
class EmptyOutbox final : public RoundOutbox {
 public:
  std::vector<RoundRecord> unsent(int, const PlayerFilter&) override { return {}; }
  void mark_sent(const std::vector<std::string>&) override {}
};

}  // namespace

std::unique_ptr<RoundOutbox> round_outbox_of(RoundRecorder&) {
  return std::make_unique<EmptyOutbox>();
}
