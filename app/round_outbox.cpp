// SPDX-License-Identifier: GPL-3.0-or-later
// The record's outbox as the server link takes it.
#include "round_outbox.h"

namespace {

// The outbox of the record the recorder writes to, opened by the first question.
class RecordOutbox final : public RoundOutbox {
 public:
  explicit RecordOutbox(RoundRecorder& recorder) : recorder_(recorder) {}

  std::vector<RoundRecord> unsent(int limit, const PlayerFilter& sendable) override {
    if (limit <= 0) return {};
    // A record that cannot be read now lets nothing go: the rounds wait for the next try.
    return recorder_.store()
        .unsent_rounds(static_cast<std::size_t>(limit), sendable)
        .value_or(std::vector<RoundRecord>{});
  }

  void mark_sent(const std::vector<std::string>& ids) override {
    // Where the record cannot take it now, the rounds are sent again later and the server keeps
    // each once.
    recorder_.store().mark_sent(ids);
  }

 private:
  RoundRecorder& recorder_;
};

}  // namespace

std::unique_ptr<RoundOutbox> round_outbox_of(RoundRecorder& recorder) {
  return std::make_unique<RecordOutbox>(recorder);
}
