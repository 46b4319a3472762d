// What holds for the plan and the schedule on the result screen after any key, and for the
// figures the table shows of them.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "console/console.h"
#include "modelling/plan.h"
#include "modelling/schedule.h"
#include "support/scripted_console.h"

namespace korvela::testing {

// Whole minutes move; the 32-bit sums of a fractional split may drift by a few ulps.
inline constexpr double minuteTolerance = 0.01;

inline bool wholeIn(float value, float lowest, float highest) {
  return value == std::floor(value) && value >= lowest && value <= highest;
}

// Columns 65-78 of a table row: the rate, then its unit; a rate too wide for its picture runs
// over the blank and the first letters of the unit.
inline std::string rateAndUnit(float rate) {
  const std::string unit(" кап/мин."_cp);
  const std::string shown = pictureText("###.#", rate);
  return shown + unit.substr(std::min(unit.size(), shown.size() - 5));
}

// Empty when the plan, the schedule and the table agree; else what broke.
inline std::string scheduleFaults(const InfusionPlan& plan, const DripSchedule& s,
                                  bool tableInView) {
  std::string faults;
  const auto fault = [&faults](const std::string& what) { faults += what + "; "; };
  if (!wholeIn(plan.totalHours, 1, 36)) fault("hours " + std::to_string(plan.totalHours));
  if (!wholeIn(plan.dripCount, 2, maxDrips)) {
    fault("drip count " + std::to_string(plan.dripCount));
    return faults;
  }
  const int n = static_cast<int>(plan.dripCount);
  if (!wholeIn(s.selected, 1, static_cast<float>(n - 1)))
    fault("selected " + std::to_string(s.selected));
  if (s.totalMinutes != plan.totalHours * 60) fault("total " + std::to_string(s.totalMinutes));

  const double each = double{s.totalMinutes} / n;
  const double floorMinutes = 1 + (each - std::floor(each));  // the fraction never moves
  double sum = 0;
  for (int i = 1; i <= n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const std::string drip = "drip " + std::to_string(i) + " ";
    const double m = s.minutes[k];
    sum += m;
    if (!(plan.volume[k] >= 10.0f && plan.volume[k] <= 9999.9f))
      fault(drip + "volume " + std::to_string(plan.volume[k]));
    if (m < floorMinutes - minuteTolerance) fault(drip + "below its floor: " + std::to_string(m));
    const double moved = m - each;
    if (std::fabs(moved - std::round(moved)) > minuteTolerance)
      fault(drip + "moved by a part of a minute: " + std::to_string(m));
    if (s.wholeHours[k] != std::floor(m / 60) || s.restMinutes[k] < 0 || s.restMinutes[k] >= 60 ||
        std::fabs(s.wholeHours[k] * 60.0 + s.restMinutes[k] - m) > 1e-3)
      fault(drip + "hours and minutes " + std::to_string(s.wholeHours[k]) + ":" +
            std::to_string(s.restMinutes[k]) + " of " + std::to_string(m));
    const double rate = plan.volume[k] / m * 20;
    if (std::fabs(s.dropsPerMinute[k] - rate) > rate * 1e-6)
      fault(drip + "drops " + std::to_string(s.dropsPerMinute[k]) + " for " + std::to_string(rate));
    if (!tableInView) continue;
    const int row = i + 9;
    if (rowText(row, 3, 4) != pictureText("##", static_cast<float>(i)) ||
        rowText(row, 41, 42) != pictureText("##", s.wholeHours[k]) ||
        rowText(row, 49, 50) != pictureText("##", s.restMinutes[k]) ||
        rowText(row, 65, 78) != rateAndUnit(s.dropsPerMinute[k]))
      fault(drip + "shows " + rowText(row, 3, 78));
    const bool highlighted =
        i == static_cast<int>(s.selected) || i == static_cast<int>(s.selected) + 1;
    if (attributeAt(row, 41) != (highlighted ? 0x4E : 0x5B)) fault(drip + "colour");
  }
  if (std::fabs(sum - s.totalMinutes) > minuteTolerance)
    fault("minutes add up to " + std::to_string(sum) + " of " + std::to_string(s.totalMinutes));

  if (tableInView) {
    // The pair beside the selected boundary is drawn as the model lays it out, up to column 80.
    for (int i = static_cast<int>(s.selected); i <= static_cast<int>(s.selected) + 1; ++i) {
      const auto k = static_cast<std::size_t>(i);
      const int start = static_cast<int>(s.barStart[k]);
      const int end = std::min(screenColumns, start + static_cast<int>(s.barLength[k]) - 1);
      if (s.barLength[k] < 1) fault("bar " + std::to_string(i) + " empty");
      for (int c = start; c <= end; ++c)
        if (cellCode(6, c) != 219 || (attributeAt(6, c) & 15) != static_cast<int>(s.barColour[k]))
          fault("bar " + std::to_string(i) + " column " + std::to_string(c));
    }
    for (int c = 1; c <= screenColumns; ++c)
      if (cellCode(6, c) != 219 && cellCode(6, c) != ' ')
        fault("chart column " + std::to_string(c));
  }
  return faults;
}

}  // namespace korvela::testing
