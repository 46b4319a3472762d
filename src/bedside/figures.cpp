/*
 * Works out the bedside figures by walking the drips in order with an exact running total of
 * minutes, so that a drip starts where the one before it ends. Rates come from a drip's volume and
 * minutes, and clock times from adding elapsed time to the start moment. Warnings, end differences
 * and hourly levels are read afterwards from the finished figures.
 */
#include "bedside/figures.h"

#include <algorithm>

#include "console/numbers.h"
#include "console/strings.h"
#include "modelling/exact_plan.h"
#include "modelling/exact_sum.h"
#include "platform/local_time.h"

namespace korvela {

namespace {

constexpr long long fastTenthsPerHour = 2000;  // 200.0 mL/h
constexpr int slowestCountable = 3;            // whole drops a minute
constexpr int longestHang = minutesPerDay;

}  // namespace

BedsideDrip dripFigures(Rational volume, Rational minutes, Rational start, int factor) {
  BedsideDrip d;
  d.volume = volume;
  d.minutes = minutes;
  d.startMinutes = start;
  d.endMinutes = start + minutes;
  d.millilitresPerHour = volume * 60 / minutes;
  d.exactDropsPerMinute = volume * factor / minutes;
  d.wholeDropsPerMinute = static_cast<int>(roundHalfUp(d.exactDropsPerMinute));
  // 26 gives 28 / 4 = 7 for 6.5, and 25 gives 27 / 4 = 6 for 6.25.
  d.dropsPer15Seconds = (d.wholeDropsPerMinute + 2) / 4;  // a quarter, halves up
  // At 0 drops there is nothing to divide by, so both fields stay empty; bedsideFigures then gives
  // no whole-rate end.
  if (d.wholeDropsPerMinute > 0) {
    d.secondsPerDrop = Rational(60, d.wholeDropsPerMinute);
    d.wholeRateMinutes = volume * factor / d.wholeDropsPerMinute;
  }
  return d;
}

int nextDropFactor(int factor) {
  const auto at = std::find(dropFactors.begin(), dropFactors.end(), factor);
  if (at == dropFactors.end() || at + 1 == dropFactors.end()) return dropFactors.front();
  return *(at + 1);
}

long long shownMinutes(Rational minutes) {
  return roundHalfUp(minutes);
}

long long shownTenths(Rational value) {
  return roundedUnits(value, 1);
}

std::optional<long long> wholeNumber(std::string_view text, long long most) {
  if (text.empty()) return std::nullopt;
  long long n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
    // Tested after each digit, so a long input is refused before n can grow far beyond `most`.
    if (n > most) return std::nullopt;
  }
  return n;
}

std::optional<int> parseClockTime(std::string_view text) {
  text = trimmed(text);
  const auto colon = text.find(':');
  // One or two characters before the colon and exactly two after: "8:05" has its colon at 1 and
  // size 4, while "8:5" is refused.
  if (colon == std::string_view::npos || colon < 1 || colon > 2 || text.size() != colon + 3)
    return std::nullopt;
  const auto hours = wholeNumber(text.substr(0, colon), 23);
  const auto minutes = wholeNumber(text.substr(colon + 1), 59);
  if (!hours || !minutes) return std::nullopt;
  return static_cast<int>(*hours * 60 + *minutes);
}

BedsideFigures bedsideFigures(const InfusionPlan& plan, const DripSchedule& schedule,
                              const StartMoment& start, int factor) {
  BedsideFigures f;
  f.factor = factor;
  // clockAt counts from this moment, so it must be set before the loop.
  f.startMoment = start;
  const int startMinute = start.minute;
  const int count = toInteger(plan.dripCount);
  Rational elapsed;    // since the start
  ExactSum wholeRate;  // the same with every drip at its whole rate
  bool allRun = true;
  for (int i = 1; i <= count; ++i) {
    const Rational minutes = dripMinutes(plan, schedule, i);
    const Rational volume = typedVolume(plan.volume[static_cast<std::size_t>(i)]);
    auto drip = dripFigures(volume, minutes, startMinute + elapsed, factor);
    drip.startClock = f.clockAt(drip.startMinutes);
    drip.endClock = f.clockAt(drip.endMinutes);
    f.drips.push_back(drip);
    elapsed += minutes;
    f.totalVolume += volume;
    if (drip.wholeRateMinutes)
      wholeRate.add(*drip.wholeRateMinutes);
    else
      allRun = false;
  }
  // Moves only shift minutes between drips: the drips' minutes add up to the planned hours.
  f.meanMillilitresPerHour = f.totalVolume * 60 / elapsed;
  f.plannedEndMinutes = startMinute + elapsed;
  if (allRun) f.wholeRateEndMinute = startMinute + wholeRate.roundHalfUp();
  return f;
}

ClockTime BedsideFigures::clockAt(Rational minutes) const {
  // Rounded to a whole minute first, then added in seconds: with a 20:00 start (1200), minute 1560
  // is 360 minutes later, 02:00 on day 1 if the clocks do not change.
  const std::int64_t moment = startMoment.moment + (shownMinutes(minutes) - startMinute()) * 60;
  const LocalTime local = localTimeAt(moment);
  return {local.hour, local.minute, daysBetween(startMoment.date, local.date)};
}

std::optional<ClockTime> BedsideFigures::wholeRateEnd() const {
  if (!wholeRateEndMinute) return std::nullopt;
  return clockAt(*wholeRateEndMinute);
}

std::optional<long long> BedsideFigures::endDifference() const {
  if (!wholeRateEndMinute) return std::nullopt;
  return *wholeRateEndMinute - shownMinutes(plannedEndMinutes);
}

bool isWarned(const BedsideDrip& drip, BedsideWarning warning) {
  switch (warning) {
    case BedsideWarning::longerThanADay:
      return drip.minutes > longestHang;
    case BedsideWarning::stopped:
      return drip.wholeDropsPerMinute == 0;
    case BedsideWarning::tooSlowToCount:
      // Zero is left to `stopped`, so a drip never gets both warnings.
      return drip.wholeDropsPerMinute > 0 && drip.wholeDropsPerMinute < slowestCountable;
    case BedsideWarning::fast:
      // Judged on the figure as shown, so that a rate showing 200.0 is never called above 200.
      return shownTenths(drip.millilitresPerHour) > fastTenthsPerHour;
  }
  return false;
}

std::vector<int> BedsideFigures::dripsWarned(BedsideWarning warning) const {
  std::vector<int> out;
  for (std::size_t i = 0; i < drips.size(); ++i)
    if (isWarned(drips[i], warning)) out.push_back(static_cast<int>(i) + 1);
  return out;
}

Rational plannedLeftAt(const BedsideDrip& drip, Rational minute) {
  // The two bounds come first, so a drip of zero length never reaches the division.
  if (minute <= drip.startMinutes) return drip.volume;
  if (minute >= drip.endMinutes) return 0;
  return drip.volume * (drip.endMinutes - minute) / drip.minutes;
}

std::vector<LevelMark> levelMarks(const BedsideFigures& figures, const BedsideDrip& drip) {
  // Every whole minute the drip runs through, for the ones the clock shows as a full hour: on
  // the day of a change of summer time an hour is skipped or comes twice.
  std::vector<LevelMark> marks;
  // Begins at the first whole minute after the start, 481 for both 480 and 480.5, so a full hour
  // at the start itself gets no mark.
  for (Rational minute = floorOf(drip.startMinutes) + 1; minute < drip.endMinutes; minute += 1) {
    const ClockTime time = figures.clockAt(minute);
    if (time.minute != 0) continue;
    marks.push_back({time, plannedLeftAt(drip, minute)});
  }
  return marks;
}

}  // namespace korvela
