// The bedside figures as tables: the worked plans, clock roll-over, halves, factors, warnings.
#include "modelling/bedside.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/cp866.h"
#include "console/numbers.h"
#include "modelling/bedside_text.h"
#include "support/plans.h"

namespace korvela {
namespace {

using testing::planOf;

DripSchedule evenly(const InfusionPlan& plan) {
  DripSchedule s;
  splitEvenly(plan, s);
  return s;
}

std::vector<std::string> spans(const BedsideFigures& f) {
  std::vector<std::string> out;
  for (const auto& d : f.drips)
    out.push_back(spanText(d));
  return out;
}

std::string shown(std::string_view picture, double value) {
  return figureText(picture, value);
}

TEST(Bedside, TheWorkedPlanAtTwentyDropsPerMillilitre) {
  const auto plan = planOf(24, {500, 500, 500, 500});
  const auto f = bedsideFigures(plan, evenly(plan), 8 * 60, 20);
  EXPECT_EQ(spans(f), (std::vector<std::string>{"08:00 - 14:00", "14:00 - 20:00",
                                                "20:00 - 02:00 +1", "02:00 +1 - 08:00 +1"}));
  for (const auto& d : f.drips) {
    EXPECT_EQ(shown("####.#", d.millilitresPerHour), "83.3");
    EXPECT_EQ(shown("###.##", d.exactDropsPerMinute), "27.78");
    EXPECT_EQ(d.wholeDropsPerMinute, 28);
    EXPECT_EQ(d.dropsPer15Seconds, 7);
    EXPECT_EQ(shown("##.#", d.secondsPerDrop.value()), "2.1");
    EXPECT_EQ(shown("####.#", d.wholeRateMinutes.value()), "357.1");
  }
  EXPECT_EQ(shown("######.#", f.totalVolume), "2000.0");
  EXPECT_EQ(shown("####.#", f.meanMillilitresPerHour), "83.3");
  EXPECT_EQ(clockText(f.plannedEnd()), "08:00 +1");
  EXPECT_EQ(clockText(clockTimeAt(f.wholeRateEndMinutes.value())), "07:49 +1");
  EXPECT_EQ(f.endDifference(), -11);
  EXPECT_EQ(cp866ToUtf8(wholeDropCheckText(f)),
            "При целых каплях конец в 07:49 +1 вместо 08:00 +1: на 11 мин раньше.");
  EXPECT_TRUE(warningLines(f).empty());
}

TEST(Bedside, EachDropFactor) {
  const auto plan = planOf(24, {500, 500, 500, 500});
  const struct {
    int factor;
    int whole;
    int per15;
  } cases[] = {{10, 14, 4}, {15, 21, 5}, {20, 28, 7}, {60, 83, 21}};
  for (const auto& c : cases) {
    const auto f = bedsideFigures(plan, evenly(plan), 480, c.factor);
    EXPECT_EQ(f.drips[0].wholeDropsPerMinute, c.whole) << c.factor;
    EXPECT_EQ(f.drips[0].dropsPer15Seconds, c.per15) << c.factor;
    EXPECT_EQ(cp866ToUtf8(factorText(c.factor)), "при " + std::to_string(c.factor) + " кап/мл");
  }
  // The factor key's round: from the default on through all four and back.
  std::vector<int> round{20};
  for (int i = 0; i < 4; ++i)
    round.push_back(nextDropFactor(round.back()));
  EXPECT_EQ(round, (std::vector<int>{20, 60, 10, 15, 20}));
}

TEST(Bedside, AMinuteMovedOnTheResultScreenMovesTheClock) {
  const auto plan = planOf(24, {500, 500, 500, 500});
  auto schedule = evenly(plan);
  adjustSchedule(schedule, plan.dripCount, std::string{'\0', 75});  // Left
  const auto f = bedsideFigures(plan, schedule, 480, 20);
  EXPECT_EQ(spanText(f.drips[0]), "08:00 - 13:59");
  EXPECT_EQ(spanText(f.drips[1]), "13:59 - 20:00");
  EXPECT_EQ(spanText(f.drips[2]), "20:00 - 02:00 +1");
}

TEST(Bedside, ExactCumulativeMinutesEndThePlanOnTheHour) {
  // 8.571428 minutes each: every drip shows 0 h 9 min on the result screen, yet seven of them
  // end at 09:00, not at 09:03.
  const auto plan = planOf(1, std::vector<float>(7, 100));
  const auto f = bedsideFigures(plan, evenly(plan), 480, 20);
  EXPECT_EQ(spanText(f.drips[0]), "08:00 - 08:09");
  EXPECT_EQ(spanText(f.drips[1]), "08:09 - 08:17");
  EXPECT_EQ(clockText(f.drips[6].end()), "09:00");
  EXPECT_EQ(clockText(f.plannedEnd()), "09:00");
}

TEST(Bedside, MidnightAndTheSecondDay) {
  const auto plan = planOf(36, std::vector<float>(12, 500));
  const auto f = bedsideFigures(plan, evenly(plan), 23 * 60 + 30, 20);
  EXPECT_EQ(spanText(f.drips[0]), "23:30 - 02:30 +1");
  EXPECT_EQ(spanText(f.drips[7]), "20:30 +1 - 23:30 +1");
  EXPECT_EQ(spanText(f.drips[8]), "23:30 +1 - 02:30 +2");
  EXPECT_EQ(clockText(f.drips[11].end()), "11:30 +2");

  const struct {
    double minutes;
    const char* text;
  } clock[] = {{0, "00:00"},         {1439.49, "23:59"}, {1439.5, "00:00 +1"}, {1440, "00:00 +1"},
               {2879.5, "00:00 +2"}, {90.5, "01:31"},    {90.49, "01:30"},     {3570, "11:30 +2"}};
  for (const auto& c : clock)
    EXPECT_EQ(clockText(clockTimeAt(c.minutes)), c.text) << c.minutes;
}

TEST(Bedside, HalvesRoundUp) {
  // 30 minutes a drip at 20 drops per mL: the volumes give exact halves.
  const struct {
    float volume;
    int whole;
    int per15;
  } cases[] = {
      {12.75f, 9, 2},    // 8.5 drops a minute: up, not to the even 8
      {15.75f, 11, 3},   // 10.5; 11 / 4 = 2.75
      {45.f, 30, 8},     // 30 drops a minute, 7.5 in 15 s: up
      {43.5f, 29, 7},    // 7.25
      {46.5f, 31, 8},    // 7.75
      {12.7125f, 8, 2},  // 8.475
  };
  for (const auto& c : cases) {
    const auto plan = planOf(1, {c.volume, c.volume});
    const auto f = bedsideFigures(plan, evenly(plan), 0, 20);
    EXPECT_EQ(f.drips[0].wholeDropsPerMinute, c.whole) << c.volume;
    EXPECT_EQ(f.drips[0].dropsPer15Seconds, c.per15) << c.volume;
  }
}

TEST(Bedside, WarningsAtAndAroundTheirLimits) {
  using W = BedsideWarning;
  const struct {
    float volume;
    float minutes;
    int factor;
    std::vector<W> warned;
  } cases[] = {
      {500, 1440, 20, {}},  // a whole day is not longer than a day
      {500, 1441, 20, {W::longerThanADay}},
      {100, 30, 20, {}},                   // 200.0 mL/h
      {100.1f, 30, 20, {W::fast}},         // 200.2
      {100.02f, 30, 20, {}},               // 200.04 shows as 200.0
      {108, 720, 20, {}},                  // 3.0 drops a minute
      {90, 720, 20, {}},                   // 2.5 rounds up to 3
      {89, 720, 20, {W::tooSlowToCount}},  // 2.47
      {15, 600, 20, {W::tooSlowToCount}},  // 0.5 rounds up to 1
      {14, 600, 20, {W::stopped}},         // 0.47
      {10, 2000, 10, {W::longerThanADay, W::stopped}},
      {9999.9f, 5, 60, {W::fast}},
  };
  for (const auto& c : cases) {
    auto plan = planOf(24, {c.volume, 500});
    DripSchedule schedule;
    schedule.minutes[1] = c.minutes;
    schedule.minutes[2] = 360;
    const auto f = bedsideFigures(plan, schedule, 0, c.factor);
    std::vector<W> warned;
    for (auto w : bedsideWarnings)
      if (isWarned(f.drips[0], w)) warned.push_back(w);
    EXPECT_EQ(warned, c.warned) << c.volume << " mL over " << c.minutes << " min";
    for (auto w : bedsideWarnings)
      EXPECT_FALSE(isWarned(f.drips[1], w));
  }
}

TEST(Bedside, AStoppedDripLeavesTheEndOpen) {
  auto plan = planOf(24, {14, 500});
  DripSchedule schedule;
  schedule.minutes[1] = 600;
  schedule.minutes[2] = 840;
  const auto f = bedsideFigures(plan, schedule, 0, 20);
  EXPECT_FALSE(f.drips[0].secondsPerDrop);
  EXPECT_FALSE(f.wholeRateEndMinutes);
  EXPECT_FALSE(f.endDifference());
  EXPECT_EQ(f.dripsWarned(BedsideWarning::stopped), std::vector<int>{1});
  EXPECT_EQ(cp866ToUtf8(warningLines(f).at(0)), "0 кап/мин: капельница не пойдет: № 1");
}

TEST(Bedside, TheFastRateOnEveryRowOfTwelveHugeDrips) {
  const auto plan = planOf(2, std::vector<float>(12, 9999.9f));
  const auto f = bedsideFigures(plan, evenly(plan), 480, 20);
  EXPECT_EQ(f.dripsWarned(BedsideWarning::fast),
            (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(cp866ToUtf8(warningLines(f).at(0)),
            "Больше 200 мл/ч, проверьте назначение: все капельницы");
  EXPECT_EQ(shown("######.#", f.drips[0].millilitresPerHour), "59999.4");
}

TEST(Bedside, StartTimesAsTyped) {
  const struct {
    const char* text;
    int minutes;  // -1: refused
  } cases[] = {{"8:05", 485},   {"08:05", 485}, {" 8:05 ", 485}, {"0:00", 0},
               {"23:59", 1439}, {"24:00", -1},  {"8:60", -1},    {"8:5", -1},
               {"805", -1},     {"8.05", -1},   {"", -1},        {"008:05", -1},
               {":05", -1},     {"8:05x", -1},  {"-1:05", -1},   {"8 :05", -1}};
  for (const auto& c : cases) {
    const auto parsed = parseClockTime(c.text);
    EXPECT_EQ(parsed.value_or(-1), c.minutes) << "'" << c.text << "'";
  }
}

TEST(Bedside, LevelMarksAtTheFullHoursADripRuns) {
  const auto plan = planOf(24, {500, 500, 500, 500});
  auto f = bedsideFigures(plan, evenly(plan), 480, 20);
  std::vector<std::string> marks;
  for (const auto& m : levelMarks(f.drips[2]))
    marks.push_back(clockText(m.time) + " " + shown("####.#", m.millilitresLeft));
  // 20:00 - 02:00 +1: neither its start nor its end is a mark.
  EXPECT_EQ(marks, (std::vector<std::string>{"21:00 416.7", "22:00 333.3", "23:00 250.0",
                                             "00:00 +1 166.7", "01:00 +1 83.3"}));
  // From 08:30: 500 mL over 6 h, so 458.3 mL are left at 09:00.
  f = bedsideFigures(plan, evenly(plan), 8 * 60 + 30, 20);
  const auto first = levelMarks(f.drips[0]);
  ASSERT_EQ(first.size(), 6u);
  EXPECT_EQ(clockText(first[0].time), "09:00");
  EXPECT_EQ(shown("####.#", first[0].millilitresLeft), "458.3");
  EXPECT_EQ(clockText(first[5].time), "14:00");
}

}  // namespace
}  // namespace korvela
