// The local time zone: how the clock on the wall shows a moment, and at which moments it shows a
// given time. Moments are seconds since 1970-01-01 00:00 UTC; the zone is the process's (TZ).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/calendar_date.h"

namespace korvela {

struct LocalTime {
  CalendarDate date;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

LocalTime localTimeAt(std::int64_t moment);

// The moments, earliest first, at which the local clock shows `date` at `secondOfDay`: one as a
// rule, two in the hour a change back from summer time repeats, none in the hour a change to it
// skips.
std::vector<std::int64_t> momentsShowing(CalendarDate date, int secondOfDay);

// Calendar days from `from` to `to` (negative when `to` is earlier).
int daysBetween(CalendarDate from, CalendarDate to);
// The day `days` after `date`.
CalendarDate dayPlus(CalendarDate date, int days);

}  // namespace korvela
