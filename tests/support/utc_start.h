// Bedside starts on a clock that keeps UTC, for the cases where the zone is not the point: the
// figures' clock times are the local zone's, so such a test holds the zone at UTC (OnUtcClock).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "bedside/start.h"
#include "support/time_zone.h"

namespace korvela::testing {

// Seconds since 1970 of a UTC date and time.
inline std::int64_t utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  using namespace std::chrono;
  const sys_days day{year{y} / static_cast<unsigned>(mo) / static_cast<unsigned>(d)};
  return duration_cast<seconds>(day.time_since_epoch()).count() + h * 3600 + mi * 60 + s;
}

// A start at `minuteOfDay` of `date` as a clock on UTC shows it.
inline StartMoment utcStart(int minuteOfDay, CalendarDate date = {2026, 12, 23}) {
  return {utc(date.year, date.month, date.day) + minuteOfDay * 60LL, date, minuteOfDay};
}

class OnUtcClock : public ::testing::Test {
 private:
  TimeZone zone_{"UTC0"};
};

}  // namespace korvela::testing
