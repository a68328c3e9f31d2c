// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the system clock and the local time zone's offset; nothing else in the progress record
// reads a clock, so that all of it can be tested with given times.
#include "local_clock.h"

#include <ctime>

LocalTime local_now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return {now, 0};
  return {now, static_cast<int>(local.tm_gmtoff / 60)};
}
