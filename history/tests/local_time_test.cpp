// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of LocalTime: its ISO 8601 texts, which times are valid, and the reading of the clock.
#include "local_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "local_clock.h"

namespace {

struct TextCase {
  LocalTime time;
  const char* date_time;
  const char* date;
  const char* german;  // to the minute
};

}  // namespace

TEST(LocalTimeTest, WritesTheLocalDateAndTimeWithItsOffset) {
  // clang-format off
  const TextCase cases[] = {
      {{0, 0},             "1970-01-01T00:00:00+00:00", "1970-01-01", "01.01.1970 00:00"},
      {{1717394400, 120},  "2024-06-03T08:00:00+02:00", "2024-06-03", "03.06.2024 08:00"},
      {{1709245800, 60},   "2024-02-29T23:30:00+01:00", "2024-02-29", "29.02.2024 23:30"},  // leap day
      {{1709249400, 60},   "2024-03-01T00:30:00+01:00", "2024-03-01", "01.03.2024 00:30"},  // next day
      {{1709249400, -210}, "2024-02-29T20:00:00-03:30", "2024-02-29", "29.02.2024 20:00"},
      {{1709249400, 345},  "2024-03-01T05:15:00+05:45", "2024-03-01", "01.03.2024 05:15"},
      {{-1, 0},            "1969-12-31T23:59:59+00:00", "1969-12-31", "31.12.1969 23:59"},
      {{-62135596800, 0},  "0001-01-01T00:00:00+00:00", "0001-01-01", "01.01.0001 00:00"},
      {{253402300799, 0},  "9999-12-31T23:59:59+00:00", "9999-12-31", "31.12.9999 23:59"},
  };
  // clang-format on
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.date_time);
    EXPECT_EQ(iso8601(c.time), c.date_time);
    EXPECT_EQ(iso8601_date(c.time), c.date);
    EXPECT_EQ(german_date_time(c.time), c.german);
  }
}

TEST(LocalTimeTest, NumbersTheLocalDayFrom1970) {
  struct DayCase {
    LocalTime time;
    std::int64_t day;
  };
  // clang-format off
  const DayCase cases[] = {
      {{0, 0},              0},
      {{86399, 0},          0},
      {{86400, 0},          1},
      {{-1, 0},            -1},
      {{-86400, 0},        -1},
      {{-86401, 0},        -2},
      {{1717371000, 120},   19877},  // 23:30 UTC on 2024-06-02, already the 3rd in Berlin
      {{1717371000, 0},     19876},
      {{1717394400, -600},  19876},  // 22:00 on the 2nd in Hawaii
  };
  // clang-format on
  for (const DayCase& c : cases) {
    SCOPED_TRACE(iso8601(c.time));
    EXPECT_EQ(local_day(c.time), c.day);
  }
}

TEST(LocalTimeTest, WritesAnyTimeAtAllWithinTheFourDigitYears) {
  // Times no clock gives, as a damaged file may hold them: written at the nearest valid time and
  // offset, without any arithmetic overflowing on the way.
  // clang-format off
  const TextCase cases[] = {
      {{INT64_MIN, INT32_MIN},    "0001-01-01T00:00:00-18:00", "0001-01-01", "01.01.0001 00:00"},
      {{INT64_MAX, INT32_MAX},    "9999-12-31T23:59:59+18:00", "9999-12-31", "31.12.9999 23:59"},
      {{0, INT32_MIN},            "1969-12-31T06:00:00-18:00", "1969-12-31", "31.12.1969 06:00"},
      {{INT64_MIN, 0},            "0001-01-01T00:00:00+00:00", "0001-01-01", "01.01.0001 00:00"},
  };
  // clang-format on
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.date_time);
    EXPECT_EQ(iso8601(c.time), c.date_time);
    EXPECT_EQ(iso8601_date(c.time), c.date);
    EXPECT_EQ(german_date_time(c.time), c.german);
  }
  EXPECT_EQ(local_day({INT64_MIN, INT32_MIN}), -719162);
  EXPECT_EQ(local_day({INT64_MAX, INT32_MAX}), 2932896);
}

TEST(LocalTimeTest, IsValidWithinFourDigitYearsAndEighteenHoursOfOffset) {
  struct ValidityCase {
    LocalTime time;
    bool valid;
  };
  // clang-format off
  const ValidityCase cases[] = {
      {{1717394400, 18 * 60},      true},
      {{1717394400, -18 * 60},     true},
      {{1717394400, 18 * 60 + 1},  false},
      {{1717394400, -18 * 60 - 1}, false},
      {{-62135596800, 0},          true},   // 0001-01-01T00:00:00
      {{-62135596801, 0},          false},
      {{-62135596800, -1},         false},  // locally still in the year 0
      {{253402300799, 0},          true},   // 9999-12-31T23:59:59
      {{253402300800, 0},          false},
      {{253402300799, 1},          false},  // locally already in the year 10000
      {{INT64_MAX, 0},             false},
      {{INT64_MIN, 0},             false},
      {{0, INT32_MIN},             false},
      {{0, INT32_MAX},             false},
  };
  // clang-format on
  for (const ValidityCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.time.utc_seconds) + " " +
                 std::to_string(c.time.utc_offset_minutes));
    EXPECT_EQ(is_valid(c.time), c.valid);
  }
}

TEST(LocalTimeTest, NowCarriesTheLocalTimeZonesOffset) {
  struct ZoneCase {
    const char* posix_zone;
    int winter_offset;
    int summer_offset;
  };
  // POSIX zone texts count west of UTC as positive; these need no time zone database.
  const ZoneCase cases[] = {
      {"UTC0", 0, 0},
      {"CET-1CEST,M3.5.0,M10.5.0/3", 60, 120},
      {"NST3:30NDT,M3.2.0,M11.1.0", -210, -150},
      {"NPT-5:45", 345, 345},
  };
  const char* saved = std::getenv("TZ");
  const std::string saved_zone = saved ? saved : "";
  for (const ZoneCase& c : cases) {
    SCOPED_TRACE(c.posix_zone);
    ::setenv("TZ", c.posix_zone, 1);
    ::tzset();
    const std::time_t before = std::time(nullptr);
    const LocalTime now = local_now();
    const std::time_t after = std::time(nullptr);
    EXPECT_GE(now.utc_seconds, before);
    EXPECT_LE(now.utc_seconds, after);
    EXPECT_TRUE(now.utc_offset_minutes == c.winter_offset ||
                now.utc_offset_minutes == c.summer_offset)
        << now.utc_offset_minutes;
  }
  if (saved) {
    ::setenv("TZ", saved_zone.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
}
