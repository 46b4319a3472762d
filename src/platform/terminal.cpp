#include "platform/terminal.h"

#include <ctime>

namespace korvela {

Nanoseconds Terminal::timeOfDay() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t whole = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&whole, &local);
  const long long seconds = local.tm_hour * 3600LL + local.tm_min * 60LL + local.tm_sec;
  const auto withinSecond =
      now - std::chrono::time_point_cast<std::chrono::seconds>(now);  // to_time_t truncates
  return std::chrono::seconds(seconds) + std::chrono::duration_cast<Nanoseconds>(withinSecond);
}

}  // namespace korvela
