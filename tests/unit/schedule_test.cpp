/*
 * Checks how a plan's hours are split evenly into drips, how keys then shift single minutes
 * between neighbours, and how the minutes become chart bars. A plan goes through splitEvenly and
 * layoutBars to give a starting schedule, and the tests then press keys on it and read the arrays
 * back. Those arrays are counted from 1, and selected names the boundary between drip n and drip n
 * + 1, so it runs from 1 to one less than the drip count. The scripted terminal counts bells, and
 * several tests require none, because the schedule code reports a key's outcome through its return
 * value and leaves the sound to the screen.
 */
#include "modelling/schedule.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <vector>

#include "support/scripted_console.h"

namespace korvela {
namespace {

// Gives every drip the same volume, filling the slots from 1 to drips; slot 0 is not set here.
InfusionPlan planOf(float hours, int drips, float volume = 500) {
  InfusionPlan plan;
  plan.totalHours = hours;
  plan.dripCount = static_cast<float>(drips);
  for (int i = 1; i <= drips; ++i)
    plan.volume[static_cast<std::size_t>(i)] = volume;
  return plan;
}

// The order matters: layoutBars turns minutes into cells, so the split must have filled them
// first. The first boundary is selected, so a Left or Right pressed at once acts on drips 1 and 2.
DripSchedule scheduleOf(const InfusionPlan& plan) {
  DripSchedule s;
  splitEvenly(plan, s);
  layoutBars(s, plan.dripCount);
  s.selected = 1;
  return s;
}

class Schedule : public testing::ScriptedConsole {
 protected:
  // True when a minute moved.
  bool press(const InfusionPlan& plan, DripSchedule& s, std::uint8_t scanCode) {
    const auto change = applyScheduleKey(plan, s, scanCode);
    // Tests using this helper send only keys the schedule knows, so an unknownKey here means the
    // key handling has changed.
    EXPECT_NE(change, ScheduleChange::unknownKey) << int{scanCode};
    return change == ScheduleChange::minuteMoved;
  }
};

// A bar's length is the whole part of minutes / barScale, and each bar starts where the one before
// ends, the first at column 3. Seven equal drips get 76 / 7 = 10.86, cut to 10 cells, so they
// start at 3, 13, 23 and on.
TEST_F(Schedule, EvenSplitsAndTheirBars) {
  struct Case {
    float hours;
    int drips;
    float minutes, wholeHours, restMinutes, rate;
    float barLength;
    std::vector<float> starts;
  };
  const Case cases[] = {
      {24, 4, 360, 6, 0, 500.0f / 360 * 20, 18, {3, 21, 39, 57}},
      {1, 2, 30, 0, 30, 500.0f / 30 * 20, 37, {3, 40}},
      {7, 7, 60, 1, 0, 500.0f / 60 * 20, 10, {3, 13, 23, 33, 43, 53, 63}},
      {1, 7, 8.571428f, 0, 8.571428f, 500.0f / 8.571428f * 20, 10, {3, 13, 23, 33, 43, 53, 63}},
      {36, 12, 180, 3, 0, 500.0f / 180 * 20, 6, {3, 9, 15, 21, 27, 33, 39, 45, 51, 57, 63, 69}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.hours) + " h x " + std::to_string(c.drips));
    const auto plan = planOf(c.hours, c.drips);
    const auto s = scheduleOf(plan);
    EXPECT_EQ(s.totalMinutes, c.hours * 60);
    EXPECT_FLOAT_EQ(s.barScale, c.hours * 60 / 76);
    for (std::size_t i = 1; i <= static_cast<std::size_t>(c.drips); ++i) {
      EXPECT_FLOAT_EQ(s.minutes[i], c.minutes);
      EXPECT_EQ(s.wholeHours[i], c.wholeHours);
      EXPECT_FLOAT_EQ(s.restMinutes[i], c.restMinutes);
      EXPECT_FLOAT_EQ(s.dropsPerMinute[i], c.rate);
      EXPECT_EQ(s.barLength[i], c.barLength) << i;
      EXPECT_EQ(s.barStart[i], c.starts[i - 1]) << i;
      // Odd and even drips take different colours, so bars that touch can be told apart.
      EXPECT_EQ(s.barColour[i], i % 2 ? 3 : 1);
    }
  }
}

TEST_F(Schedule, StoredPrecisionDecidesTheBars) {
  // 60/76 held as a 32-bit real lies just above the true quotient: 30 minutes make 37 cells.
  const auto s = scheduleOf(planOf(1, 2));
  // 30 / 0.78947371 is 37.999999, cut to 37, where the true quotient would give 38. Holding the
  // scale in a wider type would therefore change the drawn chart.
  EXPECT_EQ(s.barScale, 0.78947371f);
  EXPECT_GT(double{s.barScale}, 60.0 / 76.0);
  EXPECT_FLOAT_EQ(s.dropsPerMinute[1], 333.33334f);
  EXPECT_FLOAT_EQ(scheduleOf(planOf(24, 4)).dropsPerMinute[1], 27.777779f);
}

TEST_F(Schedule, LeftMovesAMinuteAcrossTheSelectedBoundary) {
  const auto plan = planOf(7, 7);
  auto s = scheduleOf(plan);
  press(plan, s, scan::down);
  ASSERT_EQ(s.selected, 2);
  // With boundary 2 selected, Left takes a minute from drip 2 and gives it to drip 3. Hours, rest
  // and rate of both must follow: 59 is 0 h 59 min and 61 is 1 h 1 min.
  press(plan, s, scan::left);
  EXPECT_EQ(s.minutes[2], 59);
  EXPECT_EQ(s.wholeHours[2], 0);
  EXPECT_EQ(s.restMinutes[2], 59);
  EXPECT_EQ(s.minutes[3], 61);
  EXPECT_EQ(s.wholeHours[3], 1);
  EXPECT_EQ(s.restMinutes[3], 1);
  EXPECT_FLOAT_EQ(s.dropsPerMinute[2], 500.0f / 59 * 20);
  EXPECT_FLOAT_EQ(s.dropsPerMinute[3], 500.0f / 61 * 20);
  // The first Right undoes the Left, and the second takes the pair past even to 61 and 59.
  press(plan, s, scan::right);
  press(plan, s, scan::right);
  EXPECT_EQ(s.minutes[2], 61);
  EXPECT_EQ(s.minutes[3], 59);
  EXPECT_EQ(term.bells(), 0);
}

TEST_F(Schedule, TheGivingDripKeepsAtLeastOneMinuteSilently) {
  struct Case {
    float hours;
    int drips;
    int movesThatWork;
    float floor;
  };
  // From 30 minutes, 29 moves leave exactly 1. From 60/7 = 8.571, seven moves leave 1.571, and an
  // eighth would leave less than a minute, so it is refused.
  for (const auto& c : {Case{1, 2, 29, 1.0f}, Case{1, 7, 7, 1.571428f}}) {
    const auto plan = planOf(c.hours, c.drips);
    auto s = scheduleOf(plan);
    int moved = 0;
    for (int i = 0; i < c.movesThatWork + 5; ++i)
      moved += press(plan, s, scan::left) ? 1 : 0;
    EXPECT_EQ(moved, c.movesThatWork) << "a refused move is told as none";
    EXPECT_NEAR(s.minutes[1], c.floor, 1e-5);
    EXPECT_NEAR(s.minutes[1] + s.minutes[2], 2 * (c.hours * 60 / c.drips), 1e-4);
    // More presses than needed, so the other drip reaches the same limit from its side.
    for (int i = 0; i < 200; ++i)
      press(plan, s, scan::right);
    EXPECT_NEAR(s.minutes[2], c.floor, 1e-5);
  }
  EXPECT_EQ(term.bells(), 0);
}

TEST_F(Schedule, SelectionKeysWrapAroundTheBoundaries) {
  struct Case {
    int drips;
    float from;
    std::uint8_t key;
    float to;
  };
  // PgUp steps the same way as Down and PgDn the same way as Up: from 1 of four boundaries PgUp
  // gives 2 and PgDn wraps to 4. Two drips have a single boundary, so every key leaves it at 1.
  const Case cases[] = {
      {5, 1, scan::up, 4},   {5, 4, scan::down, 1}, {5, 2, scan::down, 3},   {5, 1, scan::pgUp, 2},
      {5, 1, scan::pgDn, 4}, {5, 4, scan::pgUp, 1}, {5, 3, scan::home, 1},   {5, 1, scan::end, 4},
      {2, 1, scan::up, 1},   {2, 1, scan::down, 1}, {2, 1, scan::pgUp, 1},   {2, 1, scan::pgDn, 1},
      {2, 1, scan::end, 1},  {12, 1, scan::up, 11}, {12, 11, scan::pgUp, 1},
  };
  for (const auto& c : cases) {
    const auto plan = planOf(24, c.drips);
    auto s = scheduleOf(plan);
    s.selected = c.from;
    // Moving the selection counts as no change, since the result tells only of minutes moved.
    EXPECT_EQ(adjustSchedule(s, plan.dripCount, c.key), ScheduleChange::none);
    EXPECT_EQ(s.selected, c.to) << c.drips << " drips, from " << c.from << " key " << int{c.key};
  }
  EXPECT_EQ(term.bells(), 0);
}

TEST_F(Schedule, UnknownExtendedKeysAreToldAndChangeNothing) {
  const auto plan = planOf(24, 4);
  for (auto scanCode : {scan::f4, scan::ins, scan::del, scan::ctrlLeft}) {
    auto s = scheduleOf(plan);
    const auto before = s.minutes;
    EXPECT_EQ(applyScheduleKey(plan, s, scanCode), ScheduleChange::unknownKey) << int{scanCode};
    EXPECT_EQ(s.minutes, before);
    EXPECT_EQ(s.selected, 1);
  }
  EXPECT_EQ(term.bells(), 0) << "refusing the key is the screen's";
}

TEST_F(Schedule, APairGivesAShortDripOneCellWhereTheChartGivesNone) {
  const auto plan = planOf(36, 12);
  auto s = scheduleOf(plan);
  // The pair still holds its 360 minutes. At 2160 / 76 = 28.42 minutes a cell, 1 minute is cut to
  // 0 cells and 359 to 12.
  s.minutes[1] = 1;
  s.minutes[2] = 359;
  layoutBars(s, plan.dripCount);
  EXPECT_EQ(s.barLength[1], 0);
  layoutPair(s);
  EXPECT_EQ(s.barLength[1], 1);
  EXPECT_EQ(s.barLength[2], 12);
  EXPECT_EQ(s.barStart[2], 4);
  EXPECT_EQ(s.barStart[3], 3 + 0 + 12) << "drips beyond the pair keep their old layout";
}

TEST_F(Schedule, LongRandomKeySequencesKeepTheTotalAndTheBounds) {
  // A fixed seed repeats the same keys on each run, so a failing step can be found again.
  std::mt19937 random(20261223);
  // Left and Right are listed three times, making half of the presses attempts to move a minute.
  const std::uint8_t keys[] = {scan::up,   scan::down,  scan::home, scan::end,
                               scan::pgUp, scan::pgDn,  scan::left, scan::right,
                               scan::left, scan::right, scan::left, scan::right};
  for (auto [hours, drips] : {std::pair{1, 7}, {24, 4}, {36, 12}, {2, 12}, {1, 2}, {13, 11}}) {
    const auto plan = planOf(static_cast<float>(hours), drips, 9999.9f);
    auto s = scheduleOf(plan);
    const double even = std::accumulate(s.minutes.begin() + 1, s.minutes.begin() + drips + 1, 0.0);
    for (int step = 0; step < 20000; ++step) {
      const auto before = s.minutes;
      const bool moved = press(plan, s, keys[random() % std::size(keys)]);
      // The reported outcome must agree with the array itself, for refused moves as well.
      ASSERT_EQ(moved, s.minutes != before) << "step " << step;
      ASSERT_GE(s.selected, 1);
      ASSERT_LE(s.selected, drips - 1);
    }
    double total = 0;
    for (int i = 1; i <= drips; ++i) {
      ASSERT_GE(s.minutes[static_cast<std::size_t>(i)], 1.0f) << i;
      total += s.minutes[static_cast<std::size_t>(i)];
    }
    // Splits such as 60/7 are rounded when stored, so the total is compared within a tolerance.
    EXPECT_NEAR(total, even, 1e-3) << hours << " h x " << drips;
  }
  EXPECT_EQ(term.bells(), 0);
}

}  // namespace
}  // namespace korvela
