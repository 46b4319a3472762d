#include "console/calendar.h"

#include "console/console_state.h"

namespace korvela {

LocalClock localClock() {
  auto& terminal = detail::terminal();
  const CalendarDate before = terminal.today();
  Nanoseconds time = terminal.timeOfDay();
  const CalendarDate after = terminal.today();
  // The date changed meanwhile: the time read again belongs to the new one.
  if (after != before) time = terminal.timeOfDay();
  return {after, time};
}

}  // namespace korvela
