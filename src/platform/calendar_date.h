// A day of the local calendar.
#pragma once

namespace korvela {

struct CalendarDate {
  int year = 2000;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  friend constexpr bool operator==(CalendarDate, CalendarDate) = default;
};

}  // namespace korvela
