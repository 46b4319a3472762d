/*
 * Supplies the clocks and the key dropping that a terminal may override, and turns durations into
 * bounded timeouts.
 */
#include "platform/terminal.h"

#include <algorithm>
#include <ctime>

#include "platform/local_time.h"

namespace korvela {

int waitMilliseconds(Nanoseconds d) {
  // Rounding up makes 1 ns a wait of 1 ms.
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(std::max(d, Nanoseconds{0}));
  // The cap comes before the narrowing: a day is 86,400,000 ms, which fits an int.
  return static_cast<int>(std::min<long long>(ms.count(), 24LL * 3600 * 1000));
}

void Terminal::discardTypedKeys() {
  while (pollKey()) {
  }
}

Nanoseconds Terminal::now() {
  return std::chrono::duration_cast<Nanoseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

Nanoseconds Terminal::timeOfDay() {
  const auto now = std::chrono::system_clock::now();
  const LocalTime local = localTimeAt(std::chrono::system_clock::to_time_t(now));
  const long long seconds = local.hour * 3600LL + local.minute * 60LL + local.second;
  // Taken from the same reading as the seconds, so the two cannot straddle a tick.
  const auto withinSecond =
      now - std::chrono::time_point_cast<std::chrono::seconds>(now);  // to_time_t truncates
  return std::chrono::seconds(seconds) + std::chrono::duration_cast<Nanoseconds>(withinSecond);
}

Nanoseconds Terminal::wallClock() {
  return std::chrono::duration_cast<Nanoseconds>(
      std::chrono::system_clock::now().time_since_epoch());
}

}  // namespace korvela
