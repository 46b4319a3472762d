// The bedside figures as tables: the worked plans, clock roll-over, halves, factors, warnings.
#include "bedside/figures.h"

#include <gtest/gtest.h>

#include <vector>

#include "bedside/figures_text.h"
#include "console/numbers.h"
#include "platform/cp866.h"
#include "support/plans.h"
#include "support/utc_start.h"

namespace korvela {
namespace {

using testing::planOf;
using testing::spans;
constexpr auto evenly = testing::evenSchedule;
using Bedside = testing::OnUtcClock;

std::string shown(std::string_view picture, Rational value) {
  return figureText(picture, value);
}

TEST_F(Bedside, TheWorkedPlanAtTwentyDropsPerMillilitre) {
  const auto plan = planOf(24, {500, 500, 500, 500});
  const auto f = bedsideFigures(plan, evenly(plan), testing::utcStart(8 * 60), 20);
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
  EXPECT_EQ(clockText(f.wholeRateEnd().value()), "07:49 +1");
  EXPECT_EQ(f.endDifference(), -11);
  EXPECT_EQ(cp866ToUtf8(wholeDropCheckText(f)),
            "При целых каплях конец в 07:49 +1 вместо 08:00 +1: на 11 мин раньше.");
  EXPECT_TRUE(warningLines(f).empty());
}

TEST_F(Bedside, EachDropFactor) {
  const auto plan = planOf(24, {500, 500, 500, 500});
  const struct {
    int factor;
    int whole;
    int per15;
    const char* text;
  } cases[] = {{10, 14, 4, "при 10 кап/мл"},
               {15, 21, 5, "при 15 кап/мл"},
               {20, 28, 7, "при 20 кап/мл"},
               {60, 83, 21, "при 60 кап/мл"}};
  for (const auto& c : cases) {
    const auto f = bedsideFigures(plan, evenly(plan), testing::utcStart(480), c.factor);
    EXPECT_EQ(f.drips[0].wholeDropsPerMinute, c.whole) << c.factor;
    EXPECT_EQ(f.drips[0].dropsPer15Seconds, c.per15) << c.factor;
    EXPECT_EQ(cp866ToUtf8(factorText(c.factor)), c.text);
  }
  // The factor key's round: from the default on through all four and back.
  std::vector<int> round{20};
  for (int i = 0; i < 4; ++i)
    round.push_back(nextDropFactor(round.back()));
  EXPECT_EQ(round, (std::vector<int>{20, 60, 10, 15, 20}));
}

TEST_F(Bedside, AMinuteMovedOnTheResultScreenMovesTheClock) {
  const auto plan = planOf(24, {500, 500, 500, 500});
  auto schedule = evenly(plan);
  testing::pressLeft(plan, schedule);
  const auto f = bedsideFigures(plan, schedule, testing::utcStart(480), 20);
  EXPECT_EQ(spanText(f.drips[0]), "08:00 - 13:59");
  EXPECT_EQ(spanText(f.drips[1]), "13:59 - 20:00");
  EXPECT_EQ(spanText(f.drips[2]), "20:00 - 02:00 +1");
}

TEST_F(Bedside, ExactCumulativeMinutesEndThePlanOnTheHour) {
  // 8.571428 minutes each: every drip shows 0 h 9 min on the result screen, yet seven of them
  // end at 09:00, not at 09:03.
  const auto plan = planOf(1, std::vector<float>(7, 100));
  const auto f = bedsideFigures(plan, evenly(plan), testing::utcStart(480), 20);
  EXPECT_EQ(spanText(f.drips[0]), "08:00 - 08:09");
  EXPECT_EQ(spanText(f.drips[1]), "08:09 - 08:17");
  EXPECT_EQ(clockText(f.drips[6].endClock), "09:00");
  EXPECT_EQ(clockText(f.plannedEnd()), "09:00");
}

TEST_F(Bedside, MidnightAndTheSecondDay) {
  const auto plan = planOf(36, std::vector<float>(12, 500));
  const auto f = bedsideFigures(plan, evenly(plan), testing::utcStart(23 * 60 + 30), 20);
  EXPECT_EQ(spanText(f.drips[0]), "23:30 - 02:30 +1");
  EXPECT_EQ(spanText(f.drips[7]), "20:30 +1 - 23:30 +1");
  EXPECT_EQ(spanText(f.drips[8]), "23:30 +1 - 02:30 +2");
  EXPECT_EQ(clockText(f.drips[11].endClock), "11:30 +2");

  const auto midnight = bedsideFigures(plan, evenly(plan), testing::utcStart(0), 20);
  const struct {
    Rational minutes;
    const char* text;
  } clock[] = {{0, "00:00"},
               {Rational(143949, 100), "23:59"},
               {Rational(2879, 2), "00:00 +1"},
               {1440, "00:00 +1"},
               {Rational(5759, 2), "00:00 +2"},
               {Rational(181, 2), "01:31"},
               {Rational(9049, 100), "01:30"},
               {3570, "11:30 +2"}};
  for (const auto& c : clock)
    EXPECT_EQ(clockText(midnight.clockAt(c.minutes)), c.text) << c.text;
}

TEST_F(Bedside, HalvesRoundUp) {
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
    const auto f = bedsideFigures(plan, evenly(plan), testing::utcStart(0), 20);
    EXPECT_EQ(f.drips[0].wholeDropsPerMinute, c.whole) << c.volume;
    EXPECT_EQ(f.drips[0].dropsPer15Seconds, c.per15) << c.volume;
  }
}

// Drips of 24 minutes (5 in 2 h) whose drop rates are exact halves at each factor. Not one of
// these volumes is exact in binary: in single precision each lies a little below its half.
TEST_F(Bedside, ExactHalvesOfWholeDropsAtEveryFactor) {
  const struct {
    int factor;
    float volume;
    int whole;  // half up
    int per15;
  } cases[] = {
      {10, 99.6f, 42, 11},    // 41.5
      {15, 101.6f, 64, 16},   // 63.5
      {20, 100.2f, 84, 21},   // 83.5
      {60, 100.2f, 251, 63},  // 250.5
      {10, 157.2f, 66, 17},   // 65.5: the quarter too is one more than 65 gives
      {15, 111.2f, 70, 18},   // 69.5
      {20, 78.6f, 66, 17},    // 65.5
      {60, 27.8f, 70, 18},    // 69.5
      {20, 100.1f, 83, 21},   // 83.42: below the half
  };
  for (const auto& c : cases) {
    const auto plan = planOf(2, std::vector<float>(5, c.volume));
    const auto f = bedsideFigures(plan, evenly(plan), testing::utcStart(480), c.factor);
    for (const auto& d : f.drips) {
      EXPECT_EQ(d.wholeDropsPerMinute, c.whole) << c.volume << " at " << c.factor;
      EXPECT_EQ(d.dropsPer15Seconds, c.per15) << c.volume << " at " << c.factor;
    }
  }
}

// Figures shown with one decimal whose exact value ends in 5 in the second decimal.
TEST_F(Bedside, ExactHalvesOfOneDecimalFigures) {
  // 352.9 mL over 120 min: 176.45 mL/h, and so is the mean.
  auto plan = planOf(4, {352.9f, 352.9f});
  auto f = bedsideFigures(plan, evenly(plan), testing::utcStart(480), 20);
  EXPECT_EQ(shown("####.#", f.drips[0].millilitresPerHour), "176.5");
  EXPECT_EQ(shown("####.#", f.meanMillilitresPerHour), "176.5");
  // 100.1 mL over 50 min: 40.04 rounds to 40 drops, which run 50.05 min.
  plan = planOf(5, std::vector<float>(6, 100.1f));
  f = bedsideFigures(plan, evenly(plan), testing::utcStart(480), 20);
  EXPECT_EQ(f.drips[0].wholeDropsPerMinute, 40);
  EXPECT_EQ(shown("####.#", f.drips[0].wholeRateMinutes.value()), "50.1");
  EXPECT_EQ(shown("####.#", f.drips[0].millilitresPerHour), "120.1");
  // 100.1 mL over 2 h from 08:00: 50.05 mL left at 09:00.
  plan = planOf(4, {100.1f, 100.1f});
  f = bedsideFigures(plan, evenly(plan), testing::utcStart(480), 20);
  const auto marks = levelMarks(f, f.drips[0]);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(shown("####.#", marks[0].millilitresLeft), "50.1");
  // 16 drops a minute, 3.75 s a drop; 400 a minute, 0.15 s.
  plan = planOf(2, std::vector<float>(5, 19.2f));
  EXPECT_EQ(shown("##.#", bedsideFigures(plan, evenly(plan), testing::utcStart(0), 20)
                              .drips[0]
                              .secondsPerDrop.value()),
            "3.8");
  plan = planOf(2, std::vector<float>(5, 160));
  EXPECT_EQ(shown("##.#", bedsideFigures(plan, evenly(plan), testing::utcStart(0), 60)
                              .drips[0]
                              .secondsPerDrop.value()),
            "0.2");
}

TEST_F(Bedside, ExactHalvesOfClockMinutes) {
  // 7.5 minutes a drip: every other boundary lies on a half minute, which the clock shows up.
  const auto plan = planOf(1, std::vector<float>(8, 100));
  auto schedule = evenly(plan);
  auto f = bedsideFigures(plan, schedule, testing::utcStart(480), 20);
  EXPECT_EQ(spans(f)[0], "08:00 - 08:08");
  EXPECT_EQ(spans(f)[2], "08:15 - 08:23");
  EXPECT_EQ(spans(f)[7], "08:53 - 09:00");
  testing::pressLeft(plan, schedule);  // 6.5 and 8.5
  f = bedsideFigures(plan, schedule, testing::utcStart(480), 20);
  EXPECT_EQ(spans(f)[0], "08:00 - 08:07");
  EXPECT_EQ(spans(f)[1], "08:07 - 08:15");
  // At whole drops 11.4 and 12.0 mL over 30 min each run 28.5 and 30 min: the end is a half.
  const auto two = planOf(1, {11.4f, 12.0f});
  f = bedsideFigures(two, evenly(two), testing::utcStart(480), 20);
  EXPECT_EQ(cp866ToUtf8(wholeDropCheckText(f)),
            "При целых каплях конец в 08:59 вместо 09:00: на 1 мин раньше.");
}

// The plans found wrong from outside, each at the figure that was wrong.
TEST_F(Bedside, ThePlansThatRoundedAHalfDown) {
  auto plan = planOf(2, std::vector<float>(5, 100.2f));
  auto f = bedsideFigures(plan, evenly(plan), testing::utcStart(480), 20);
  EXPECT_EQ(f.drips[0].wholeDropsPerMinute, 84);
  EXPECT_EQ(cp866ToUtf8(wholeDropCheckText(f)),
            "При целых каплях конец в 09:59 вместо 10:00: на 1 мин раньше.");

  plan = planOf(34, std::vector<float>(5, 10.2f));  // 0.5 drops a minute
  f = bedsideFigures(plan, evenly(plan), testing::utcStart(480), 20);
  EXPECT_EQ(f.drips[0].wholeDropsPerMinute, 1);
  EXPECT_EQ(shown("##.#", f.drips[0].secondsPerDrop.value()), "60.0");
  EXPECT_TRUE(f.dripsWarned(BedsideWarning::stopped).empty());
  EXPECT_EQ(f.dripsWarned(BedsideWarning::tooSlowToCount), (std::vector<int>{1, 2, 3, 4, 5}));

  plan = planOf(23, std::vector<float>(5, 89.7f));  // 276 min each: 6.5 drops a minute
  f = bedsideFigures(plan, evenly(plan), testing::utcStart(480), 20);
  EXPECT_EQ(f.drips[0].wholeDropsPerMinute, 7);
  EXPECT_EQ(shown("##.#", f.drips[0].secondsPerDrop.value()), "8.6");
  EXPECT_EQ(shown("####.#", f.drips[0].wholeRateMinutes.value()), "256.3");
  EXPECT_EQ(f.endDifference(), -99);

  plan = planOf(1, std::vector<float>(5, 412.3f));  // 12 min each
  f = bedsideFigures(plan, evenly(plan), testing::utcStart(480), 60);
  EXPECT_EQ(shown("####.#", f.drips[0].millilitresPerHour), "2061.5");
  EXPECT_EQ(f.drips[0].wholeDropsPerMinute, 2062);

  // 36 h over 7 drips is 308 4/7 min each; 307 minutes moved off the first leave it 11/7.
  plan = planOf(36, std::vector<float>(7, 1028.5f));
  auto schedule = evenly(plan);
  for (int i = 0; i < 307; ++i)
    testing::pressLeft(plan, schedule);
  f = bedsideFigures(plan, schedule, testing::utcStart(480), 20);
  EXPECT_EQ(f.drips[0].minutes, Rational(11, 7));
  EXPECT_EQ(f.drips[1].minutes, Rational(4309, 7));
  EXPECT_EQ(shown("######.#", f.drips[0].millilitresPerHour), "39270.0");
  EXPECT_EQ(clockText(f.plannedEnd()), "20:00 +1");
}

TEST_F(Bedside, WarningsAtAndAroundTheirLimits) {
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
    const auto f = bedsideFigures(plan, schedule, testing::utcStart(0), c.factor);
    std::vector<W> warned;
    for (auto w : bedsideWarnings)
      if (isWarned(f.drips[0], w)) warned.push_back(w);
    EXPECT_EQ(warned, c.warned) << c.volume << " mL over " << c.minutes << " min";
    for (auto w : bedsideWarnings)
      EXPECT_FALSE(isWarned(f.drips[1], w));
  }
}

TEST_F(Bedside, AStoppedDripLeavesTheEndOpen) {
  auto plan = planOf(24, {14, 500});
  DripSchedule schedule;
  schedule.minutes[1] = 600;
  schedule.minutes[2] = 840;
  const auto f = bedsideFigures(plan, schedule, testing::utcStart(0), 20);
  EXPECT_FALSE(f.drips[0].secondsPerDrop);
  EXPECT_FALSE(f.wholeRateEnd());
  EXPECT_FALSE(f.endDifference());
  EXPECT_EQ(f.dripsWarned(BedsideWarning::stopped), std::vector<int>{1});
  EXPECT_EQ(cp866ToUtf8(warningLines(f).at(0)), "0 кап/мин: капельница не пойдет: № 1");
}

TEST_F(Bedside, TheFastRateOnEveryRowOfTwelveHugeDrips) {
  const auto plan = planOf(2, std::vector<float>(12, 9999.9f));
  const auto f = bedsideFigures(plan, evenly(plan), testing::utcStart(480), 20);
  EXPECT_EQ(f.dripsWarned(BedsideWarning::fast),
            (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(cp866ToUtf8(warningLines(f).at(0)),
            "Больше 200 мл/ч, проверьте назначение: все капельницы");
  EXPECT_EQ(shown("######.#", f.drips[0].millilitresPerHour), "59999.4");
}

TEST_F(Bedside, StartTimesAsTyped) {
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

TEST_F(Bedside, LevelMarksAtTheFullHoursADripRuns) {
  const auto plan = planOf(24, {500, 500, 500, 500});
  auto f = bedsideFigures(plan, evenly(plan), testing::utcStart(480), 20);
  std::vector<std::string> marks;
  for (const auto& m : levelMarks(f, f.drips[2]))
    marks.push_back(clockText(m.time) + " " + shown("####.#", m.millilitresLeft));
  // 20:00 - 02:00 +1: neither its start nor its end is a mark.
  EXPECT_EQ(marks, (std::vector<std::string>{"21:00 416.7", "22:00 333.3", "23:00 250.0",
                                             "00:00 +1 166.7", "01:00 +1 83.3"}));
  // From 08:30: 500 mL over 6 h, so 458.3 mL are left at 09:00.
  f = bedsideFigures(plan, evenly(plan), testing::utcStart(8 * 60 + 30), 20);
  const auto first = levelMarks(f, f.drips[0]);
  ASSERT_EQ(first.size(), 6u);
  EXPECT_EQ(clockText(first[0].time), "09:00");
  EXPECT_EQ(shown("####.#", first[0].millilitresLeft), "458.3");
  EXPECT_EQ(clockText(first[5].time), "14:00");
}

}  // namespace
}  // namespace korvela
