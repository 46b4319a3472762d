// The start's real date: the moment nearest to now that shows the typed time, and clock times in
// the local zone across a change of summer time (Europe/Berlin around 28.03.2027 and 31.10.2027).
#include "bedside/start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bedside/figures.h"
#include "bedside/figures_text.h"
#include "support/plans.h"
#include "support/time_zone.h"
#include "support/utc_start.h"

namespace korvela {
namespace {

using testing::planOf;
using testing::spans;

using testing::utc;

std::string shown(const std::optional<StartMoment>& start) {
  if (!start) return "none";
  return dateText(start->date) + " " + clockText({start->minute / 60, start->minute % 60, 0});
}

TEST(BedsideStart, TheNearestMomentWithinTwelveHours) {
  const testing::TimeZone zone("Europe/Berlin");  // UTC+1 in winter
  const struct {
    std::int64_t now;
    const char* typed;
    const char* start;
  } cases[] = {
      {utc(2026, 12, 23, 22, 55), "00:10", "24.12.2026 00:10"},  // at 23:55, tomorrow's
      {utc(2026, 12, 23, 23, 5), "23:50", "23.12.2026 23:50"},   // at 00:05, yesterday's
      {utc(2026, 12, 23, 7, 0), "08:00", "23.12.2026 08:00"},
      {utc(2026, 12, 23, 7, 0), "19:59", "23.12.2026 19:59"},  // 11 h 59 min ahead
      {utc(2026, 12, 23, 7, 0), "20:01", "22.12.2026 20:01"},  // 11 h 59 min back
      {utc(2026, 12, 23, 7, 0), "20:00", "23.12.2026 20:00"},  // 12 h either way: the later
      {utc(2026, 12, 31, 22, 30), "00:15", "01.01.2027 00:15"},
      // 02:30 does not exist on 28.03.2027 (02:00 becomes 03:00), and 02:30 the day before is
      // more than 12 hours back.
      {utc(2027, 3, 28, 0, 30), "02:30", "none"},
      {utc(2027, 3, 28, 0, 30), "03:30", "28.03.2027 03:30"},
  };
  for (const auto& c : cases) {
    const auto minute = parseClockTime(c.typed).value();
    EXPECT_EQ(shown(nearestStart(minute, c.now)), c.start) << c.typed;
  }
  // 02:30 comes twice on 31.10.2027: at 02:40 the second time (01:40 UTC) the nearer is the second.
  const auto twice = nearestStart(150, utc(2027, 10, 31, 1, 40));
  ASSERT_TRUE(twice);
  EXPECT_EQ(twice->moment, utc(2027, 10, 31, 1, 30));
  // At 02:40 the first time (00:40 UTC), the first.
  EXPECT_EQ(nearestStart(150, utc(2027, 10, 31, 0, 40))->moment, utc(2027, 10, 31, 0, 30));
}

TEST(BedsideStart, TheClockRoundedToTheMinute) {
  const testing::TimeZone zone("Europe/Berlin");
  EXPECT_EQ(shown(startAt(utc(2026, 12, 23, 22, 59, 29))), "23.12.2026 23:59");
  EXPECT_EQ(shown(startAt(utc(2026, 12, 23, 22, 59, 30))), "24.12.2026 00:00");
  EXPECT_EQ(startAt(utc(2026, 12, 23, 7, 0, 10)).moment, utc(2026, 12, 23, 7, 0));
  // Before 1970 the halves go up too, not towards 0.
  EXPECT_EQ(startAt(-30).moment, 0);
  EXPECT_EQ(startAt(-31).moment, -60);
  EXPECT_EQ(startAt(-90).moment, -60);
  EXPECT_EQ(startAt(-91).moment, -120);
}

std::vector<std::string> marks(const BedsideFigures& f, int drip) {
  std::vector<std::string> out;
  for (const auto& m : levelMarks(f, f.drips.at(static_cast<std::size_t>(drip - 1))))
    out.push_back(clockText(m.time) + " " + figureText("####.#", m.millilitresLeft));
  return out;
}

TEST(BedsideStart, APlanAcrossTheChangeToSummerTime) {
  const testing::TimeZone zone("Europe/Berlin");
  // 20:00 on 27.03.2027, two drips of 600 mL over 12 h: at 02:00 the clock goes to 03:00.
  const auto plan = planOf(12, {600, 600});
  const auto schedule = testing::evenSchedule(plan);
  const auto start = startAt(utc(2027, 3, 27, 19, 0));
  const auto f = bedsideFigures(plan, schedule, start, 20);
  EXPECT_EQ(spans(f), (std::vector<std::string>{"20:00 - 03:00 +1", "03:00 +1 - 09:00 +1"}));
  EXPECT_EQ(clockText(f.plannedEnd()), "09:00 +1");
  EXPECT_EQ(marks(f, 1), (std::vector<std::string>{"21:00 500.0", "22:00 400.0", "23:00 300.0",
                                                   "00:00 +1 200.0", "01:00 +1 100.0"}));
  // The whole-drop end counts real minutes: at 33 drops a minute 600 mL run 363.6 min each.
  EXPECT_EQ(f.drips[0].wholeDropsPerMinute, 33);
  EXPECT_EQ(clockText(f.wholeRateEnd().value()), "09:07 +1");
  EXPECT_EQ(f.endDifference(), 7);
}

TEST(BedsideStart, APlanAcrossTheChangeBackToStandardTime) {
  const testing::TimeZone zone("Europe/Berlin");
  // 20:00 on 30.10.2027: at 03:00 the clock goes back to 02:00, so 02:00 comes twice.
  const auto plan = planOf(12, {600, 600});
  const auto f =
      bedsideFigures(plan, testing::evenSchedule(plan), startAt(utc(2027, 10, 30, 18, 0)), 20);
  EXPECT_EQ(spans(f), (std::vector<std::string>{"20:00 - 02:00 +1", "02:00 +1 - 07:00 +1"}));
  EXPECT_EQ(marks(f, 2),
            (std::vector<std::string>{"02:00 +1 500.0", "03:00 +1 400.0", "04:00 +1 300.0",
                                      "05:00 +1 200.0", "06:00 +1 100.0"}));
}

TEST(BedsideStart, TheDayMarkersFollowTheCalendar) {
  const testing::TimeZone zone("Europe/Berlin");
  const auto plan = planOf(36, std::vector<float>(12, 500));
  const auto schedule = testing::evenSchedule(plan);
  // 23:30 on 31.12.2026: the markers count the days of the new year as any others.
  const auto f = bedsideFigures(plan, schedule, startAt(utc(2026, 12, 31, 22, 30)), 20);
  EXPECT_EQ(spanText(f.drips[0]), "23:30 - 02:30 +1");
  EXPECT_EQ(spanText(f.drips[8]), "23:30 +1 - 02:30 +2");
  EXPECT_EQ(clockText(f.plannedEnd()), "11:30 +2");
}

}  // namespace
}  // namespace korvela
