// The start of a bedside plan as a real moment: the clock time typed is the moment nearest to now
// that shows it, and every later clock time is that moment plus the exact minutes, as the local
// clock shows it (across a change to or from summer time too).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/calendar_date.h"

namespace korvela {

struct StartMoment {
  std::int64_t moment = 0;  // seconds since 1970-01-01 00:00 UTC, a whole minute
  CalendarDate date;        // the local date it shows
  int minute = 0;           // the local minute of the day it shows, 0..1439
  friend bool operator==(const StartMoment&, const StartMoment&) = default;
};

// How far from now a typed start time may lie, either way.
inline constexpr std::int64_t farthestStartSeconds = 12 * 3600;

// The moment `seconds` rounded to the minute, halves up (from hh:mm:30 on the next minute).
StartMoment startAt(std::int64_t seconds);
// The moment nearest to `now` (seconds) whose local clock shows `minuteOfDay`, within 12 hours
// either way; of two as near, the later (a start planned rather than one long past). Nothing
// when no such moment lies that near (a time skipped by the change to summer time).
std::optional<StartMoment> nearestStart(int minuteOfDay, std::int64_t now);

}  // namespace korvela
