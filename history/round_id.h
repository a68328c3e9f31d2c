// SPDX-License-Identifier: GPL-3.0-or-later
// The id a round gets where it is played, so that a round stored or sent twice is kept once: by
// the progress record, and by the school server.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// A new random UUID (version 4) in its lower-case text form,
// "1b4e28ba-2fa1-41d2-883f-0016d3cca427".
std::string new_round_id();

// Many new round ids in a row, as new_round_id() makes them, from random bytes fetched from the
// kernel for many at a time: for giving every round of a record an id at once. A batch belongs
// to one process: a copy made by fork() would repeat its ids.
class RoundIdBatch {
 public:
  std::string next();

 private:
  static constexpr std::size_t kIds = 256;
  std::array<std::uint8_t, 16 * kIds> bytes_{};
  std::size_t used_ = bytes_.size();
};
