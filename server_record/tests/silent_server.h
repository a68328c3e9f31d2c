// SPDX-License-Identifier: GPL-3.0-or-later
// SilentServer: a loopback port that takes connections and never answers, as a server that
// hangs does.
#pragma once

#include <chrono>
#include <vector>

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

  // Takes every connection that came so far; how many there were.
  int accept_all();

  // Waits up to `bound` for the client of the last connection taken to close it; whether it
  // did.
  bool closed_by_client_within(std::chrono::milliseconds bound);

 private:
  int listener_ = -1;
  std::vector<int> accepted_;
  int port_ = 0;
};
