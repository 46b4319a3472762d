#include "bedside/reading.h"

#include <algorithm>

#include "console/strings.h"
#include "platform/local_time.h"

namespace korvela {

namespace {

constexpr int latestDayMarker = 3;

// The nearest whole number, halves away from 0: an amount behind or ahead reads the same.
long long wholeInMagnitude(Rational value) {
  return roundedUnits(value, 0);
}

const BedsideDrip& dripOf(const BedsideFigures& plan, int drip) {
  return plan.drips[static_cast<std::size_t>(drip - 1)];
}

WayA finishOnTime(const BedsideFigures& plan, const BedsideDrip& drip, Rational left, Rational at) {
  WayA a;
  static_cast<BedsideDrip&>(a) = dripFigures(left, drip.endMinutes - at, at, plan.factor);
  if (a.wholeRateMinutes) a.wholeRateEnd = plan.clockAt(at + *a.wholeRateMinutes);
  if (drip.wholeDropsPerMinute > 0) {
    const Rational change{a.wholeDropsPerMinute - drip.wholeDropsPerMinute};
    a.percentChange = change * 100 / drip.wholeDropsPerMinute;
    // The exact ratio, as the warning says: 104 against 83 is 25.3 %, though it rounds to 25.
    const Rational magnitude = change < Rational{0} ? Rational{0} - change : change;
    a.bigChange = magnitude * 100 > Rational{drip.wholeDropsPerMinute} * bigRateChangePercent;
  } else {
    a.bigChange = a.wholeDropsPerMinute > 0;  // from a drip that would not run to one that does
  }
  // The warnings of the rate: how long a drip hangs is way Б's.
  for (const auto warning :
       {BedsideWarning::stopped, BedsideWarning::tooSlowToCount, BedsideWarning::fast})
    if (isWarned(a, warning)) a.warnings.push_back(warning);
  return a;
}

WayB keepTheRate(const BedsideFigures& plan, int k, Rational left, Rational at) {
  const BedsideDrip& drip = dripOf(plan, k);
  WayB b;
  // Empty after its planned end: it ended at the latest at the reading, maybe as planned; only
  // the drips after it are known to start later, at the reading.
  b.endedByTheReading = left == Rational{0} && at > drip.endMinutes;
  const Rational newEnd = b.endedByTheReading ? drip.endMinutes
                          : left == Rational{0}
                              ? at
                              : at + left * plan.factor / drip.wholeDropsPerMinute;
  const Rational shift = b.endedByTheReading ? at - drip.endMinutes : newEnd - drip.endMinutes;
  for (std::size_t i = 0; i < plan.drips.size(); ++i) {
    const auto& d = plan.drips[i];
    const bool moved = static_cast<int>(i) >= k;
    b.starts.push_back(plan.clockAt(moved ? d.startMinutes + shift : d.startMinutes));
    b.ends.push_back(plan.clockAt(moved ? d.endMinutes + shift : d.endMinutes));
  }
  const auto i = static_cast<std::size_t>(k - 1);
  // Hanging at the reading before its planned start: it started at the latest then.
  if (at < drip.startMinutes) b.starts[i] = plan.clockAt(at);
  b.ends[i] = plan.clockAt(newEnd);
  b.newEnd = newEnd;
  b.shift = shift;
  const bool last = k == static_cast<int>(plan.drips.size());
  const Rational sequenceEnd = b.endedByTheReading && last ? at : plan.plannedEndMinutes + shift;
  b.sequenceEnd = plan.clockAt(sequenceEnd);
  b.endDifference = b.endedByTheReading && last
                        ? 0
                        : shownMinutes(sequenceEnd) - shownMinutes(plan.plannedEndMinutes);
  b.longerThanADay = newEnd - std::min(drip.startMinutes, at) > Rational{minutesPerDay};
  return b;
}

// The minute of the plan (after the midnight of the start's day, counted in the plan's own
// minutes) at which the clock shows `clock` on the start's day + `day`, not before `earliest`.
// With a real start the local zone decides; a time a change of summer time skips is never shown.
std::optional<long long> minuteShowing(const BedsideFigures& plan, int day, int clock,
                                       long long earliest) {
  for (const std::int64_t moment :
       momentsShowing(dayPlus(plan.startMoment.date, day), clock * 60)) {
    const long long minute = planMinuteAt(plan, moment);
    if (minute >= earliest) return minute;
  }
  return std::nullopt;
}

}  // namespace

long long planMinuteAt(const BedsideFigures& plan, std::int64_t moment) {
  return plan.startMinute() + (moment - plan.startMoment.moment) / 60;
}

std::optional<long long> readingMinute(std::string_view answer, const BedsideFigures& plan,
                                       long long now) {
  answer = trimmed(answer);
  long long minute = now;
  if (!answer.empty()) {
    std::optional<long long> day;
    const auto plus = answer.find('+');
    if (plus != std::string_view::npos) {
      day = wholeNumber(trimmed(answer.substr(plus + 1)), latestDayMarker);
      if (!day || *day < 1) return std::nullopt;
      answer = answer.substr(0, plus);
    }
    const auto clock = parseClockTime(answer);
    if (!clock) return std::nullopt;
    // Without a marker: the first moment from the start on that shows this clock time.
    auto shown = day ? minuteShowing(plan, static_cast<int>(*day), *clock, 0)
                     : minuteShowing(plan, 0, *clock, plan.startMinute());
    if (!day && !shown) shown = minuteShowing(plan, 1, *clock, 0);
    if (!shown) return std::nullopt;
    minute = *shown;
  }
  if (minute < plan.startMinute() ||
      Rational{minute} - plan.plannedEndMinutes > Rational{minutesPerDay})
    return std::nullopt;
  return minute;
}

int plannedDripAt(const BedsideFigures& plan, long long minute) {
  const int count = static_cast<int>(plan.drips.size());
  for (int i = 1; i < count; ++i)
    if (Rational{minute} < dripOf(plan, i).endMinutes) return i;
  return count;
}

std::optional<int> readingDrip(std::string_view answer, const BedsideFigures& plan,
                               long long minute) {
  answer = trimmed(answer);
  if (answer.empty()) return plannedDripAt(plan, minute);
  const auto drip = wholeNumber(answer, static_cast<long long>(plan.drips.size()));
  if (!drip || *drip < 1) return std::nullopt;
  return static_cast<int>(*drip);
}

std::optional<long long> readingTenthsLeft(std::string_view answer, const BedsideFigures& plan,
                                           int drip) {
  answer = trimmed(answer);
  const auto point = answer.find('.');
  const std::string_view whole = answer.substr(0, point);
  const std::string_view tenth =
      point == std::string_view::npos ? std::string_view{} : answer.substr(point + 1);
  if (whole.empty() && tenth.empty()) return std::nullopt;
  if (tenth.size() > 1) return std::nullopt;  // one decimal, as the volumes are typed
  // Digits beyond any volume are refused before they could overflow.
  constexpr long long mostDigits = 99999999;
  const auto units = whole.empty() ? std::optional<long long>{0} : wholeNumber(whole, mostDigits);
  const auto tenths = tenth.empty() ? std::optional<long long>{0} : wholeNumber(tenth, 9);
  if (!units || !tenths) return std::nullopt;
  const long long left = *units * tenthsPerMillilitre + *tenths;
  if (Rational{left, tenthsPerMillilitre} > dripOf(plan, drip).volume) return std::nullopt;
  return left;
}

ReadingFigures readingFigures(const BedsideFigures& plan, const BedsideReading& reading) {
  ReadingFigures f;
  f.reading = reading;
  f.time = plan.clockAt(reading.minute);
  const BedsideDrip& drip = dripOf(plan, reading.drip);
  const Rational at = reading.minute;
  const Rational left = reading.millilitresLeft();
  f.plannedLeft = plannedLeftAt(drip, at);
  f.behind = left - f.plannedLeft;
  // Behind or ahead in time: the reading against the moment the plan has `left` in the bottle,
  // which also counts the time past the planned end or before the planned start.
  f.behindMinutes =
      wholeInMagnitude(at - drip.startMinutes - (drip.volume - left) * drip.minutes / drip.volume);
  f.readBeforeItsStart = at < drip.startMinutes;

  if (at >= drip.endMinutes)
    f.aNotOffered = WayANotOffered::plannedEndPassed;
  else if (reading.tenthsLeft == 0)
    f.aNotOffered = WayANotOffered::nothingLeft;
  else
    f.a = finishOnTime(plan, drip, left, at);

  if (reading.tenthsLeft > 0 && drip.wholeDropsPerMinute == 0)
    f.bNotOffered = WayBNotOffered::doesNotRun;
  else
    f.b = keepTheRate(plan, reading.drip, left, at);
  return f;
}

bool wayOffered(const ReadingFigures& f, ReadingWay way) {
  return way == ReadingWay::finishOnTime ? f.aNotOffered == WayANotOffered::none
                                         : f.bNotOffered == WayBNotOffered::none;
}

ReadingWay otherWay(ReadingWay way) {
  return way == ReadingWay::finishOnTime ? ReadingWay::keepTheRate : ReadingWay::finishOnTime;
}

ReadingWay shownWay(const ReadingFigures& f, ReadingWay chosen) {
  return !wayOffered(f, chosen) && wayOffered(f, otherWay(chosen)) ? otherWay(chosen) : chosen;
}

BedsideDrip dripAsTheWayHasIt(const BedsideDrip& drip, int number, const ReadingFigures& f,
                              ReadingWay way) {
  BedsideDrip d = drip;
  const auto i = static_cast<std::size_t>(number - 1);
  // The reading's drip hanging before its planned start runs from the reading on.
  const bool fromTheReading = number == f.reading.drip && f.readBeforeItsStart;
  const Rational rowStart = fromTheReading ? Rational{f.reading.minute} : d.startMinutes;
  if (way == ReadingWay::finishOnTime) {
    if (number != f.reading.drip || f.aNotOffered != WayANotOffered::none) return d;
    const BedsideDrip& rest = f.a;
    d.millilitresPerHour = rest.millilitresPerHour;
    d.exactDropsPerMinute = rest.exactDropsPerMinute;
    d.wholeDropsPerMinute = rest.wholeDropsPerMinute;
    d.dropsPer15Seconds = rest.dropsPer15Seconds;
    d.secondsPerDrop = rest.secondsPerDrop;
    if (fromTheReading) d.startClock = f.time;
    // How long the drip runs if the new whole rate holds from the reading on.
    d.wholeRateMinutes.reset();
    if (rest.wholeRateMinutes)
      d.wholeRateMinutes = rest.startMinutes - rowStart + *rest.wholeRateMinutes;
    return d;
  }
  if (number < f.reading.drip || f.bNotOffered != WayBNotOffered::none) return d;
  // An empty bottle that ended by the reading keeps its planned row.
  if (number == f.reading.drip && f.b.endedByTheReading) return d;
  d.startClock = f.b.starts[i];
  d.endClock = f.b.ends[i];
  if (number == f.reading.drip) d.wholeRateMinutes = f.b.newEnd - rowStart;
  return d;
}

std::vector<LevelMark> levelMarksOfTheWay(const BedsideFigures& plan, int number,
                                          const ReadingFigures& f, ReadingWay way) {
  BedsideDrip d = dripOf(plan, number);
  if (number < f.reading.drip || !wayOffered(f, way)) return levelMarks(plan, d);
  if (number == f.reading.drip) {
    // What is left at the reading runs down evenly to the drip's end under this way: way А's
    // rest of the drip, or the same to way Б's new end.
    if (way == ReadingWay::finishOnTime) return levelMarks(plan, f.a);
    d.startMinutes = f.reading.minute;
    d.endMinutes = f.b.newEnd;
    d.volume = f.reading.millilitresLeft();
    d.minutes = d.endMinutes - d.startMinutes;
    if (d.minutes <= Rational{0}) return {};
  } else if (way == ReadingWay::keepTheRate) {
    d.startMinutes += f.b.shift;
    d.endMinutes += f.b.shift;
  }
  return levelMarks(plan, d);
}

}  // namespace korvela
