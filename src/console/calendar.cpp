/*
 * Takes the terminal's wall-clock reading and drops the fraction of a second.
 */
#include "console/calendar.h"

#include <chrono>

#include "console/console_state.h"

namespace korvela {

std::int64_t secondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(detail::terminal().wallClock()).count();
}

}  // namespace korvela
