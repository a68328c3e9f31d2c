// SPDX-License-Identifier: GPL-3.0-or-later
// LocalTime: an instant together with the local clock's offset from UTC at that instant, and
// its ISO 8601 texts.
#pragma once

#include <cstdint>
#include <string>

struct LocalTime {
  std::int64_t utc_seconds = 0;  // seconds since 1970-01-01T00:00:00Z
  int utc_offset_minutes = 0;    // local time minus UTC: +60 in winter, +120 in summer in Berlin

  friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

// The seconds of a day, in UTC and in any local time (whose offset does not change in a day).
inline constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

// Offsets in use on Earth lie within ±14 h; ±18 h is what ISO 8601 texts commonly allow.
inline constexpr int kMaxUtcOffsetMinutes = 18 * 60;

// Whether the offset lies within ±kMaxUtcOffsetMinutes and the local date within the years
// 0001 to 9999, which ISO 8601 writes with four digits.
bool is_valid(LocalTime time);

// The texts below are written for any time at all: a time that is not valid (one read from a
// damaged file) is written as the nearest valid one, its offset held within ±18 h.

// The local date and time with its offset, "2024-03-05T14:07:09+01:00"; UTC is "+00:00".
std::string iso8601(LocalTime time);

// The local date alone, "2024-03-05".
std::string iso8601_date(LocalTime time);

// The local date as a number of days since 1970-01-01, negative before: the day a round counts
// for in the tallies per day.
std::int64_t local_day(LocalTime time);

// The local date and time to the minute as German readers write it, "05.03.2024 14:07".
std::string german_date_time(LocalTime time);
