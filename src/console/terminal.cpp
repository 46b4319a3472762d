/*
 * Gives the local wall-clock time as a span since midnight, taking seconds and fraction from one
 * clock reading.
 */
#include "console/terminal.h"

#include <ctime>

namespace korvela {

Nanoseconds Terminal::timeOfDay() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  const long long seconds = local.tm_hour * 3600LL + local.tm_min * 60LL + local.tm_sec;
  return std::chrono::seconds(seconds) + Nanoseconds(now.tv_nsec);
}

}  // namespace korvela
