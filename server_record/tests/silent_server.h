// SPDX-License-Identifier: GPL-3.0-or-later
// SilentServer: a loopback port that takes connections and never answers, as a server that
// hangs does.
#pragma once

#include <chrono>

class SilentServer {
 public:
  SilentServer();
  ~SilentServer();
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  int port() const { return port_; }

  // Waits up to `bound` for a client to connect, and keeps the connection open; whether one
  // came.
  bool accept_within(std::chrono::milliseconds bound);

 private:
  int listener_ = -1;
  int accepted_ = -1;
  int port_ = 0;
};
