/*
 * Converts moments to wall-clock readings through the C library and back, and counts days on the
 * calendar alone. The way back lets mktime try both readings of summer time and keeps an answer
 * only if localTimeAt shows the wanted time again. Day arithmetic goes through daysOf without the
 * zone, so a day of 23 or 25 hours counts as one.
 */
#include "platform/local_time.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace korvela {

namespace {

std::chrono::sys_days daysOf(CalendarDate d) {
  using namespace std::chrono;
  return sys_days{year{d.year} / static_cast<unsigned>(d.month) / static_cast<unsigned>(d.day)};
}

}  // namespace

LocalTime localTimeAt(std::int64_t moment) {
  const auto t = static_cast<std::time_t>(moment);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &t);
#else
  localtime_r(&t, &local);
#endif
  return {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
          local.tm_hour,
          local.tm_min,
          local.tm_sec};
}

std::vector<std::int64_t> momentsShowing(CalendarDate date, int secondOfDay) {
  std::vector<std::int64_t> moments;
  // Read as standard time and as summer time; only what the clock really shows is kept.
  for (const int summer : {0, 1}) {
    // Filled afresh on each pass, because mktime rewrites the fields it is given.
    std::tm wanted{};
    wanted.tm_year = date.year - 1900;
    wanted.tm_mon = date.month - 1;
    wanted.tm_mday = date.day;
    wanted.tm_hour = secondOfDay / 3600;
    wanted.tm_min = secondOfDay / 60 % 60;
    wanted.tm_sec = secondOfDay % 60;
    wanted.tm_isdst = summer;
    const std::time_t t = std::mktime(&wanted);
    if (t == static_cast<std::time_t>(-1)) continue;
    // A skipped 02:30 comes back from mktime as another time, such as 03:30, and fails this
    // comparison.
    const LocalTime shown = localTimeAt(t);
    if (shown.date == date && shown.hour * 3600 + shown.minute * 60 + shown.second == secondOfDay)
      moments.push_back(t);
  }
  // Both passes may find the same moment; unique drops only neighbours, so sorting comes first.
  std::sort(moments.begin(), moments.end());
  moments.erase(std::unique(moments.begin(), moments.end()), moments.end());
  return moments;
}

int daysBetween(CalendarDate from, CalendarDate to) {
  return static_cast<int>((daysOf(to) - daysOf(from)).count());
}

CalendarDate dayPlus(CalendarDate date, int days) {
  const std::chrono::year_month_day d{daysOf(date) + std::chrono::days{days}};
  return {static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
          static_cast<int>(static_cast<unsigned>(d.day()))};
}

}  // namespace korvela
