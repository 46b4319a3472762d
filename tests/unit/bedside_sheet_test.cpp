// The bedside sheet's bytes: the worked plan against its fixture, and every line within a page
// of 80 columns whatever the plan.
#include "bedside/sheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "bedside/state.h"
#include "platform/cp866.h"
#include "support/fixture_document.h"
#include "support/plans.h"
#include "support/scripted_console.h"
#include "support/time_zone.h"
#include "support/utc_start.h"

namespace korvela {
namespace {

using testing::documentLines;
using testing::fixtureDocument;
using testing::planOf;

// A start at `minute` of `date` by a clock on UTC, the zone every case here runs in.
BedsideSettings startingAt(CalendarDate date, int minute, int factor) {
  return {testing::utcStart(minute, date), factor};
}

class BedsideSheet : public testing::ScriptedConsole {
 private:
  testing::TimeZone zone_{"UTC0"};
};

TEST_F(BedsideSheet, TheWorkedPlanByteForByte) {
  const auto plan = planOf(24, {500, 500, 500, 500});
  const auto schedule = testing::evenSchedule(plan);
  const auto settings = startingAt({2026, 12, 23}, 8 * 60, 20);
  EXPECT_EQ(bedsideSheetText(plan, schedule, settings),
            fixtureDocument("bedside_sheet_typical.txt"));
}

// The worked reading, 280 mL of drip 1 left at 11:00, in either way.
TEST_F(BedsideSheet, TheWorkedReadingByteForByte) {
  const auto plan = planOf(24, {500, 500, 500, 500});
  const auto schedule = testing::evenSchedule(plan);
  const auto settings = startingAt({2026, 12, 23}, 8 * 60, 20);
  const BedsideReading reading{11 * 60, 1, 2800};
  EXPECT_EQ(bedsideSheetText(plan, schedule, settings, {reading, ReadingWay::finishOnTime}),
            fixtureDocument("bedside_sheet_reading_a.txt"));
  EXPECT_EQ(bedsideSheetText(plan, schedule, settings, {reading, ReadingWay::keepTheRate}),
            fixtureDocument("bedside_sheet_reading_b.txt"));
  EXPECT_EQ(bedsideSheetText(plan, schedule, settings, BedsideReadingState{}),
            fixtureDocument("bedside_sheet_typical.txt"))
      << "without a reading the sheet is as it was";
}

TEST_F(BedsideSheet, EveryLineFitsEightyColumns) {
  const struct {
    InfusionPlan plan;
    int factor;
    std::vector<const char*> phrases;
  } cases[] = {
      {planOf(2, std::vector<float>(12, 9999.9f)),
       60,
       {"Больше 200 мл/ч, проверьте назначение: все капельницы",
        "Система                        : при 60 кап/мл - ВНИМАНИЕ: не 20 кап/мл!"}},
      {planOf(36, {10, 9999.9f}),
       10,
       {"Висит дольше 24 час.", "0 кап/мин: капельница не пойдет: № 1", "при 0 кап/мин не пойдет"}},
      {planOf(36, std::vector<float>(12, 250)),
       20,
       {"Система                        : при 20 кап/мл\r\n", "Предупреждений нет."}},
  };
  for (const auto& c : cases) {
    auto schedule = testing::evenSchedule(c.plan);
    if (c.plan.dripCount == 2) {  // 10 mL over 30 hours, then the rest over 6
      schedule.minutes[1] = 1800;
      schedule.minutes[2] = 360;
    }
    const auto sheet = bedsideSheetText(c.plan, schedule, startingAt({}, 23 * 60 + 30, c.factor));
    const auto utf8 = cp866ToUtf8(sheet);
    for (const auto& line : documentLines(sheet))
      EXPECT_LE(line.size(), 80u) << cp866ToUtf8(line);
    for (auto phrase : c.phrases)
      EXPECT_NE(utf8.find(phrase), std::string::npos) << phrase << "\n" << utf8;
    EXPECT_NE(utf8.find("Рассчитал(а):"), std::string::npos);
    EXPECT_NE(utf8.find("Проверил(а):"), std::string::npos);
    // A reading a minute after the start with the whole bottle left, in either way.
    for (auto way : {ReadingWay::finishOnTime, ReadingWay::keepTheRate}) {
      const long long left = std::lround(c.plan.volume[1] * 10);
      const auto read = bedsideSheetText(c.plan, schedule, startingAt({}, 23 * 60 + 30, c.factor),
                                         {BedsideReading{23 * 60 + 31, 1, left}, way});
      for (const auto& line : documentLines(read))
        EXPECT_LE(line.size(), 80u) << cp866ToUtf8(line);
      EXPECT_NE(cp866ToUtf8(read).find("Замер снял(а):"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace korvela

namespace korvela {
namespace {

// The lines of the sheet in UTF-8.
std::vector<std::string> sheetLines(const InfusionPlan& plan, const DripSchedule& schedule,
                                    const BedsideSettings& settings) {
  std::vector<std::string> out;
  for (const auto& line : testing::documentLines(bedsideSheetText(plan, schedule, settings)))
    out.push_back(cp866ToUtf8(line));
  return out;
}

bool holds(const std::vector<std::string>& lines, const std::string& text) {
  for (const auto& l : lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

TEST_F(BedsideSheet, TheDayMarkerAndTheVolumeOfAMarkKeepApart) {
  // 9999.9 mL over 18 h from 23:30: at 00:00 the next day 9722.1 mL are left.
  const auto plan = testing::planOf(36, {9999.9f, 9999.9f});
  const auto schedule = testing::evenSchedule(plan);
  const auto lines = sheetLines(plan, schedule, startingAt({2026, 12, 23}, 23 * 60 + 30, 20));
  EXPECT_TRUE(holds(lines, "    Остаток: 00:00 +1  9722.1 мл   01:00 +1  9166.6 мл   02:00 +1"));
  EXPECT_TRUE(holds(lines, "             03:00 +1  8055.5 мл   04:00 +1  7499.9 мл   05:00 +1"));
}

TEST_F(BedsideSheet, RatesTooWideForTheirColumnsKeepTheirUnits) {
  // Two drips of 9999.9 mL in 1 h, 29 minutes moved off the first: 1 minute at 60 drops a mL.
  const auto plan = testing::planOf(1, {9999.9f, 9999.9f});
  auto schedule = testing::evenSchedule(plan);
  for (int i = 0; i < 29; ++i)
    testing::pressLeft(plan, schedule);
  const auto lines = sheetLines(plan, schedule, startingAt({2026, 12, 23}, 8 * 60, 60));
  EXPECT_EQ(lines.at(13), " 1-я капельница:  9999.9 мл  08:00 - 08:01       %599994.0 мл/ч");
  EXPECT_EQ(lines.at(14),
            "  %599994 кап/мин, %149999 за 15 с,   -- с/кап; при целых каплях идет    1.0 мин");
  // Drip 2 is 59 minutes: its figures stay in their columns.
  EXPECT_EQ(lines.at(15), " 2-я капельница:  9999.9 мл  08:01 - 09:00       %10169.4 мл/ч");
  EXPECT_EQ(lines.at(16),
            "  %10169 кап/мин, %2542 за 15 с,   -- с/кап; при целых каплях идет   59.0 мин");
  for (const auto& line :
       testing::documentLines(bedsideSheetText(plan, schedule, startingAt({}, 480, 60))))
    EXPECT_LE(line.size(), 80u) << cp866ToUtf8(line);
}

TEST_F(BedsideSheet, ADripThatDoesNotRunHasNoLevelMarks) {
  auto plan = testing::planOf(36, {10, 9999.9f});
  auto schedule = testing::evenSchedule(plan);
  schedule.minutes[1] = 1800;  // 10 mL over 30 h: 0.11 drops a minute, 0 whole
  schedule.minutes[2] = 360;
  const auto lines = sheetLines(plan, schedule, startingAt({2026, 12, 23}, 8 * 60, 20));
  EXPECT_EQ(lines.at(14),
            "     0 кап/мин,   -- за 15 с,   -- с/кап; при целых каплях идет     -- мин");
  EXPECT_EQ(lines.at(15), "    При 0 кап/мин капельница не пойдет: отметок уровня нет.");
  EXPECT_EQ(lines.at(16).rfind(" 2-я капельница:", 0), 0u) << lines.at(16);
}

}  // namespace
}  // namespace korvela
