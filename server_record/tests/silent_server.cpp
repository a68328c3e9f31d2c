// SPDX-License-Identifier: GPL-3.0-or-later
// The silent server's socket.
#include "silent_server.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

SilentServer::SilentServer() : listener_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 4) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    throw std::runtime_error("no silent server");
  }
  port_ = ntohs(address.sin_port);
}

SilentServer::~SilentServer() {
  for (int connection : accepted_) ::close(connection);
  ::close(listener_);
}

bool SilentServer::accept_within(std::chrono::milliseconds bound) {
  pollfd waiting{listener_, POLLIN, 0};
  if (::poll(&waiting, 1, static_cast<int>(bound.count())) != 1) return false;
  const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
  if (connection < 0) return false;
  accepted_.push_back(connection);
  return true;
}

int SilentServer::accept_all() {
  int count = 0;
  while (accept_within(std::chrono::milliseconds(0))) ++count;
  return count;
}

bool SilentServer::closed_by_client_within(std::chrono::milliseconds bound) {
  if (accepted_.empty()) return false;
  pollfd waiting{accepted_.back(), POLLIN, 0};
  if (::poll(&waiting, 1, static_cast<int>(bound.count())) != 1) return false;
  char byte;
  // The client may have said goodbye first; the end of its data is what counts.
  for (ssize_t n; (n = ::recv(accepted_.back(), &byte, 1, 0)) != 0;) {
    if (n < 0) return false;
    if (::poll(&waiting, 1, static_cast<int>(bound.count())) != 1) return false;
  }
  return true;
}
