// SPDX-License-Identifier: GPL-3.0-or-later
// Random round ids from the kernel's random source.
#include "round_id.h"

#include <sys/random.h>

#include <cerrno>
#include <cstddef>
#include <random>

namespace {

// Fills the bytes from getrandom(), which blocks only before the kernel's pool is first ready;
// std::random_device stands in should it fail.
void fill_random(std::span<std::uint8_t> bytes) {
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t n = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    filled += static_cast<std::size_t>(n);
  }
  if (filled == bytes.size()) return;
  std::random_device device;
  for (std::size_t i = filled; i < bytes.size(); ++i) {
    bytes[i] = static_cast<std::uint8_t>(device());
  }
}

// The 16 random bytes as a version-4 UUID's text.
std::string uuid_text(std::span<std::uint8_t, 16> bytes) {
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4: random
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // variant of RFC 4122
  constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 0x0f];
  }
  return text;
}

}  // namespace

std::string new_round_id() {
  std::array<std::uint8_t, 16> bytes;
  fill_random(bytes);
  return uuid_text(bytes);
}

std::string RoundIdBatch::next() {
  if (used_ == bytes_.size()) {
    fill_random(bytes_);
    used_ = 0;
  }
  const std::span<std::uint8_t, 16> bytes(bytes_.data() + used_, 16);
  used_ += 16;
  return uuid_text(bytes);
}
