// The panel's start on its real day: a time typed near midnight is dated to the day it falls on,
// and a plan across the change to summer time shows the clock on the wall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/strings.h"
#include "platform/keys.h"
#include "shell/startup.h"
#include "support/bedside_console.h"
#include "support/time_zone.h"

namespace korvela {
namespace {

using testing::screenText;
using testing::text;

class BedsideStartOnThePanel : public testing::BedsideConsole {
 protected:
  // The plan's answers, F5, then each start time typed after F4.
  void road(const std::vector<std::string>& answers, const std::vector<const char*>& starts) {
    answerThePlan(answers);
    term.extended(scan::f5);
    for (const char* s : starts)
      term.extended(scan::f4).type(s).character(keyEnter);
    run();
  }
  static std::string text(int row, int from, int to) {
    return testing::text(screenPage(0), row, from, to);
  }
  const testing::TimeZone zone{"Europe/Berlin"};
};

TEST_F(BedsideStartOnThePanel, ATimeAcrossMidnightIsDatedToItsDay) {
  const struct {
    CalendarDate today;
    int hour, minute;
    const char* typed;
    const char* header;
  } cases[] = {
      {{2026, 12, 23}, 23, 55, "00:10", "Дата 24.12.2026   Начало 00:10"},
      {{2026, 12, 24}, 0, 5, "23:50", "Дата 23.12.2026   Начало 23:50"},
      {{2026, 12, 23}, 23, 55, "23:00", "Дата 23.12.2026   Начало 23:00"},
  };
  for (const auto& c : cases) {
    restart(std::chrono::hours(c.hour) + std::chrono::minutes(c.minute));
    term.setToday(c.today);
    road({"24", "4", "500", "500", "500", "500"}, {c.typed});
    EXPECT_EQ(text(2, 3, 32), c.header) << c.typed;
  }
}

TEST_F(BedsideStartOnThePanel, ThePlanAcrossTheChangeToSummerTime) {
  term.setToday({2027, 3, 27});
  term.setTimeOfDay(std::chrono::hours(19));
  road({"12", "2", "600", "600"}, {"20:00"});
  EXPECT_EQ(text(2, 3, 32), "Дата 27.03.2027   Начало 20:00");
  EXPECT_EQ(text(5, 17, 35), "20:00 - 03:00 +1   ");
  EXPECT_EQ(text(6, 17, 35), "03:00 +1 - 09:00 +1");
}

TEST_F(BedsideStartOnThePanel, ATimeTheClockSkipsIsWrongInput) {
  term.setToday({2027, 3, 28});
  term.setTimeOfDay(std::chrono::minutes(90));  // 01:30, half an hour before 02:00 becomes 03:00
  road({"12", "2", "600", "600"}, {"02:30"});
  EXPECT_EQ(text(12, 34, 45), "Неправильно!");
}

}  // namespace
}  // namespace korvela
