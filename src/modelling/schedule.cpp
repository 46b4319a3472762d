/*
 * Splits the infusion time evenly over the drips, then lets cursor keys move single minutes
 * between two neighbours. splitEvenly has to run before layoutBars, which takes the chart's scale
 * from the stored total. From then on applyScheduleKey handles a key: it changes the selection or
 * the minutes, then derives hours, rates and bars again for the selected pair alone. The scale
 * stays as layoutBars set it.
 */
#include "modelling/schedule.h"

#include <cmath>

#include "console/numbers.h"
#include "platform/keys.h"

namespace korvela {

namespace {

std::size_t index(double value) {
  return static_cast<std::size_t>(toInteger(value));
}

double dropRate(double volume, double minutes) {
  return divide(volume, minutes) * dropsPerMillilitre;  // the division first
}

}  // namespace

void splitEvenly(const InfusionPlan& plan, DripSchedule& schedule) {
  schedule.totalMinutes = storeSingle(double{plan.totalHours} * 60.0);
  // For 10 hours and 3 drips: 600 minutes, 200 each, shown as 3 hours 20 minutes; 500 mL then runs
  // at 500 / 200 * 20 = 50 drops a minute.
  const float each = storeSingle(divide(schedule.totalMinutes, plan.dripCount));
  const float hours = storeSingle(std::floor(double{each} / 60.0));
  const float rest = storeSingle(double{each} - double{hours} * 60.0);
  for (std::size_t i = 1; i <= index(plan.dripCount); ++i) {
    schedule.minutes[i] = each;
    schedule.wholeHours[i] = hours;
    schedule.restMinutes[i] = rest;
    schedule.dropsPerMinute[i] = storeSingle(dropRate(plan.volume[i], schedule.minutes[i]));
  }
}

void layoutBars(DripSchedule& schedule, float dripCount) {
  schedule.barScale = storeSingle(double{schedule.totalMinutes} / chartCells);
  for (std::size_t i = 1; i <= index(dripCount); ++i) {
    // With 600 minutes over 76 cells, a 200-minute drip covers 25.33 cells, floored to 25, so
    // three such bars start at columns 3, 28 and 53.
    schedule.barLength[i] = storeSingle(std::floor(divide(schedule.minutes[i], schedule.barScale)));
    schedule.barColour[i] = i % 2 == 0 ? 1.0f : 3.0f;
    schedule.barStart[i] =
        i == 1 ? float{chartStartColumn}
               : storeSingle(double{schedule.barStart[i - 1]} + schedule.barLength[i - 1]);
  }
}

// Needs at least two drips and a selection in 1..n - 1, so that s + 1 is still a drip when a
// minute moves.
ScheduleChange adjustSchedule(DripSchedule& schedule, float dripCount, std::uint8_t scanCode) {
  const double n = dripCount;
  double s = schedule.selected;
  auto& m = schedule.minutes;
  auto change = ScheduleChange::none;
  switch (scanCode) {
    case scan::up:
      s -= 1;
      break;
    case scan::down:
      s += 1;
      break;
    case scan::home:
      s = 1;
      break;
    case scan::end:
      s = n - 1;
      break;
    case scan::pgUp:
      s -= n - 2;
      break;
    case scan::pgDn:
      s += n - 2;
      break;
    case scan::left:
      // The giving drip keeps at least one minute; a refused move is silent.
      if (m[index(s)] >= 2) {
        m[index(s)] = storeSingle(double{m[index(s)]} - 1);
        m[index(s) + 1] = storeSingle(double{m[index(s) + 1]} + 1);
        change = ScheduleChange::minuteMoved;
      }
      break;
    case scan::right:
      // Here the second drip gives: 2 minutes may drop to 1, but at 1.5 the move is refused and
      // change stays none.
      if (m[index(s) + 1] >= 2) {
        m[index(s)] = storeSingle(double{m[index(s)]} + 1);
        m[index(s) + 1] = storeSingle(double{m[index(s) + 1]} - 1);
        change = ScheduleChange::minuteMoved;
      }
      break;
    default:
      change = ScheduleChange::unknownKey;
      break;
  }
  // A step of n - 2 on the ring of n - 1 boundaries is one step the other way round.
  if (s < 1) s += n - 1;
  // With 5 drips, PgUp from 2 gives -1, and adding 4 makes 3, just where Down leads.
  if (s > n - 1) s -= n - 1;
  schedule.selected = storeSingle(s);
  return change;
}

void recomputeDrip(const InfusionPlan& plan, DripSchedule& schedule, int drip) {
  const auto i = static_cast<std::size_t>(drip);
  schedule.wholeHours[i] = storeSingle(std::floor(double{schedule.minutes[i]} / 60.0));
  schedule.restMinutes[i] =
      storeSingle(double{schedule.minutes[i]} - double{schedule.wholeHours[i]} * 60.0);
  schedule.dropsPerMinute[i] = storeSingle(dropRate(plan.volume[i], schedule.minutes[i]));
}

void layoutPair(DripSchedule& schedule) {
  const auto first = index(schedule.selected);
  for (auto i = first; i <= first + 1; ++i) {
    const double cells = std::floor(divide(schedule.minutes[i], schedule.barScale));
    // A drip shorter than one cell still shows as one.
    schedule.barLength[i] = storeSingle(cells == 0 ? 1 : cells);
    // The pair's left edge stays put; only the second bar's start depends on a length set here.
    if (i == first + 1)
      schedule.barStart[i] =
          storeSingle(double{schedule.barStart[i - 1]} + schedule.barLength[i - 1]);
  }
}

ScheduleChange applyScheduleKey(const InfusionPlan& plan, DripSchedule& schedule,
                                std::uint8_t scanCode) {
  // Runs first because it settles which pair is selected; a minute move keeps the selection, so
  // both changed drips are recomputed below.
  const auto change = adjustSchedule(schedule, plan.dripCount, scanCode);
  const int selected = toInteger(schedule.selected);
  recomputeDrip(plan, schedule, selected);
  recomputeDrip(plan, schedule, selected + 1);
  layoutPair(schedule);
  return change;
}

}  // namespace korvela
