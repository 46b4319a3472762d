/*
 * Computes the bedside figures from a plan and its schedule. bedsideFigures walks the drips in
 * order, adding up exact minutes, and dripFigures derives each drip's rates from its volume,
 * duration and start. A second running sum follows the durations at whole drop rates, from which
 * the drift of the end is found. Rounding to minutes is left to shownMinutes and clockTimeAt, so
 * it does not build up from drip to drip. Warnings and level marks are worked out later from a
 * finished BedsideDrip.
 */
#include "modelling/bedside.h"

#include <algorithm>
#include <cmath>

#include "console/numbers.h"

namespace korvela {

namespace {

constexpr double fastMillilitresPerHour = 200.0;
constexpr int slowestCountable = 3;  // whole drops a minute
constexpr double longestHang = minutesPerDay;

long long roundHalfUp(double value) {
  // Halves go upwards, also below zero: 2.5 gives 3 and -2.5 gives -2.
  return static_cast<long long>(std::floor(value + 0.5));
}

// For 500 mL in 240 minutes at factor 20: 125 mL/h, 41.67 exact and 42 whole drops a minute, 11
// drops in 15 seconds, and 10000 / 42 = 238.1 minutes at the whole rate.
BedsideDrip dripFigures(double volume, double minutes, double start, int factor) {
  BedsideDrip d;
  d.volume = volume;
  d.minutes = minutes;
  d.startMinutes = start;
  d.endMinutes = start + minutes;
  d.millilitresPerHour = divide(volume * 60.0, minutes);
  d.exactDropsPerMinute = divide(volume * factor, minutes);
  d.wholeDropsPerMinute = static_cast<int>(roundHalfUp(d.exactDropsPerMinute));
  d.dropsPer15Seconds = (d.wholeDropsPerMinute + 2) / 4;  // a quarter, halves up
  // At 0 whole drops both optionals stay empty, which also avoids dividing by zero; bedsideFigures
  // reads that as a drip that does not run.
  if (d.wholeDropsPerMinute > 0) {
    d.secondsPerDrop = 60.0 / d.wholeDropsPerMinute;
    d.wholeRateMinutes = volume * factor / d.wholeDropsPerMinute;
  }
  return d;
}

}  // namespace

int nextDropFactor(int factor) {
  const auto at = std::find(dropFactors.begin(), dropFactors.end(), factor);
  // An unlisted factor is treated like the last one and leads back to the first.
  if (at == dropFactors.end() || at + 1 == dropFactors.end()) return dropFactors.front();
  return *(at + 1);
}

long long shownMinutes(double minutes) {
  return roundHalfUp(minutes);
}

ClockTime clockTimeAt(double minutes) {
  // Rounded before it is split, so that a carry reaches the hour and the day: 1439.5 becomes 1440,
  // shown as 0:00 on day 1 and not as minute 60.
  const long long whole = shownMinutes(minutes);
  const long long ofDay = whole % minutesPerDay;
  return {static_cast<int>(ofDay / 60), static_cast<int>(ofDay % 60),
          static_cast<int>(whole / minutesPerDay)};
}

std::optional<int> parseClockTime(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  const auto colon = text.find(':');
  // One or two characters before the colon and exactly two after it: "8:05" passes, "8:5" and
  // "008:05" do not. This also keeps the sums below to two digits each.
  if (colon == std::string_view::npos || colon < 1 || colon > 2 || text.size() != colon + 3)
    return std::nullopt;
  int hours = 0, minutes = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == colon) continue;
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    int& part = i < colon ? hours : minutes;
    part = part * 10 + (c - '0');
  }
  if (hours > 23 || minutes > 59) return std::nullopt;
  return hours * 60 + minutes;
}

BedsideFigures bedsideFigures(const InfusionPlan& plan, const DripSchedule& schedule,
                              int startMinute, int factor) {
  BedsideFigures f;
  f.factor = factor;
  f.startMinute = startMinute;
  const int count = toInteger(plan.dripCount);
  double elapsed = 0;       // exact minutes since the start
  double wholeElapsed = 0;  // the same with every drip at its whole rate
  bool allRun = true;
  for (int i = 1; i <= count; ++i) {
    // The plan's and schedule's arrays are read from index 1, while f.drips is filled from 0.
    const auto k = static_cast<std::size_t>(i);
    const double minutes = schedule.minutes[k];
    const double volume = plan.volume[k];
    f.drips.push_back(dripFigures(volume, minutes, startMinute + elapsed, factor));
    elapsed += minutes;
    f.totalVolume += volume;
    const auto& real = f.drips.back().wholeRateMinutes;
    if (real)
      wholeElapsed += *real;
    else
      allRun = false;
  }
  f.totalMinutes = elapsed;
  // Divides by the plan's total hours, not by the sum of the drips' minutes.
  f.meanMillilitresPerHour = divide(f.totalVolume * 60.0, double{plan.totalHours} * 60.0);
  f.plannedEndMinutes = startMinute + elapsed;
  if (allRun) f.wholeRateEndMinutes = startMinute + wholeElapsed;
  return f;
}

std::optional<long long> BedsideFigures::endDifference() const {
  if (!wholeRateEndMinutes) return std::nullopt;
  // Each end is rounded before subtracting, so the result agrees with the clock times shown: ends
  // of 600.4 and 600.6 differ by 1 minute.
  return shownMinutes(*wholeRateEndMinutes) - shownMinutes(plannedEndMinutes);
}

bool isWarned(const BedsideDrip& drip, BedsideWarning warning) {
  switch (warning) {
    case BedsideWarning::longerThanADay:
      return drip.minutes > longestHang;
    case BedsideWarning::stopped:
      return drip.wholeDropsPerMinute == 0;
    case BedsideWarning::tooSlowToCount:
      return drip.wholeDropsPerMinute > 0 && drip.wholeDropsPerMinute < slowestCountable;
    case BedsideWarning::fast:
      // Judged on the figure as shown, so that a rate showing 200.0 is never called above 200.
      return textNumber(pictureText("#########.#", drip.millilitresPerHour)) >
             fastMillilitresPerHour;
  }
  return false;
}

std::vector<int> BedsideFigures::dripsWarned(BedsideWarning warning) const {
  std::vector<int> out;
  for (std::size_t i = 0; i < drips.size(); ++i)
    if (isWarned(drips[i], warning)) out.push_back(static_cast<int>(i) + 1);
  return out;
}

std::vector<LevelMark> levelMarks(const BedsideDrip& drip) {
  std::vector<LevelMark> marks;
  // The first full hour after the start: a start at 480 gives 540, not 480. A drip of no length
  // never enters the loop, so the division by its minutes is not reached.
  for (double hour = (std::floor(drip.startMinutes / 60.0) + 1) * 60.0; hour < drip.endMinutes;
       hour += 60.0) {
    // For 500 mL running from 480 to 720, the mark at 540 is 500 * 180 / 240 = 375 mL.
    const double left = drip.volume * (drip.endMinutes - hour) / drip.minutes;
    marks.push_back({clockTimeAt(hour), left});
  }
  return marks;
}

}  // namespace korvela
