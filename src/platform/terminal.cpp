#include "platform/terminal.h"

#include <ctime>

namespace korvela {

Nanoseconds Terminal::now() {
  return std::chrono::duration_cast<Nanoseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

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

CalendarDate Terminal::today() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace korvela
