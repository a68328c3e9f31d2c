// SPDX-License-Identifier: GPL-3.0-or-later
// RoundOutbox: the rounds of the local record that wait for the school server, as the server
// link takes them: in the order played, and gone from the outbox once the server has them. The
// rounds themselves stay in the local record.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "round_record.h"
#include "round_recorder.h"

class RoundOutbox {
 public:
  // Whether the rounds of the player the record names so can go to the server now.
  using PlayerFilter = std::function<bool(std::string_view player)>;

  virtual ~RoundOutbox() = default;

  // Up to `limit` of the rounds waiting, of the players `sendable` lets through, in the order
  // played, each with its id and player. The other players' rounds wait on without holding
  // these up. Called on the GUI thread: it reads no more than it returns, and quickly.
  virtual std::vector<RoundRecord> unsent(int limit, const PlayerFilter& sendable) = 0;

  // The rounds of these ids are on the server: they wait no more.
  virtual void mark_sent(const std::vector<std::string>& ids) = 0;
};

// The outbox of the record that `recorder` writes to, which must outlive it.
std::unique_ptr<RoundOutbox> round_outbox_of(RoundRecorder& recorder);
