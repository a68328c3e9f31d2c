// SPDX-License-Identifier: GPL-3.0-or-later
// ISO 8601 texts of a LocalTime, computed from the proleptic Gregorian calendar without any
// time zone database: the offset travels with the time.
#include "local_time.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "printf_text.h"

namespace {

using namespace std::chrono;

constexpr std::int64_t kFirstValidSecond = -62135596800;  // 0001-01-01T00:00:00
constexpr std::int64_t kLastValidSecond = 253402300799;   // 9999-12-31T23:59:59

// The offset held within ±kMaxUtcOffsetMinutes.
int offset_within_range(LocalTime time) {
  return std::clamp(time.utc_offset_minutes, -kMaxUtcOffsetMinutes, kMaxUtcOffsetMinutes);
}

// The local time in seconds since 1970, held within the years 0001 to 9999: a time read from a
// damaged file can be anything, and the arithmetic on it must neither overflow nor leave the
// years the calendar below is written for.
std::int64_t local_seconds_of(LocalTime time) {
  const std::int64_t utc = std::clamp(time.utc_seconds, kFirstValidSecond, kLastValidSecond);
  const std::int64_t local = utc + std::int64_t{offset_within_range(time)} * 60;
  return std::clamp(local, kFirstValidSecond, kLastValidSecond);
}

// The local calendar day and the seconds since its midnight.
struct LocalDay {
  std::int64_t number;  // days since 1970-01-01
  year_month_day date;
  std::int64_t second_of_day;
};

LocalDay local_day_of(LocalTime time) {
  const std::int64_t local = local_seconds_of(time);
  // Floor division: times before 1970 still fall on the day that began before them.
  std::int64_t days = local / kSecondsPerDay;
  if (local % kSecondsPerDay < 0) --days;
  return {days, year_month_day{sys_days{std::chrono::days{days}}}, local - days * kSecondsPerDay};
}

std::string date_text(const year_month_day& date) {
  return printf_text("%04d-%02u-%02u", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
}

}  // namespace

bool is_valid(LocalTime time) {
  if (offset_within_range(time) != time.utc_offset_minutes) return false;
  // Bounding the UTC seconds first keeps the sum below from overflowing.
  if (time.utc_seconds < kFirstValidSecond - kSecondsPerDay ||
      time.utc_seconds > kLastValidSecond + kSecondsPerDay) {
    return false;
  }
  const std::int64_t local = time.utc_seconds + std::int64_t{time.utc_offset_minutes} * 60;
  return local >= kFirstValidSecond && local <= kLastValidSecond;
}

std::int64_t local_day(LocalTime time) {
  return local_day_of(time).number;
}

std::string iso8601_date(LocalTime time) {
  return date_text(local_day_of(time).date);
}

std::string iso8601(LocalTime time) {
  const LocalDay day = local_day_of(time);
  const int second_of_day = static_cast<int>(day.second_of_day);
  const int signed_offset = offset_within_range(time);
  const int offset = std::abs(signed_offset);
  return date_text(day.date) + printf_text("T%02d:%02d:%02d%c%02d:%02d", second_of_day / 3600,
                                           second_of_day / 60 % 60, second_of_day % 60,
                                           signed_offset < 0 ? '-' : '+', offset / 60, offset % 60);
}

std::string german_date_time(LocalTime time) {
  const LocalDay day = local_day_of(time);
  return printf_text("%02u.%02u.%04d %02d:%02d", static_cast<unsigned>(day.date.day()),
                     static_cast<unsigned>(day.date.month()), static_cast<int>(day.date.year()),
                     static_cast<int>(day.second_of_day / 3600),
                     static_cast<int>(day.second_of_day / 60 % 60));
}
