// The bedside figures of a schedule: clock times of every drip from a start time, the rate a
// pump is set to, whole drops to count at a drop factor, the drift whole drops cause, and the
// warnings a nurse should see. Pure computation: it draws nothing.
//
// Every figure is exact: it starts from the volumes as typed and each drip's minutes as a
// fraction (exact_plan.h), and is rounded, halves up, only where it is shown or counted, so an
// exact half is never taken for a little less. Clock times come from the exact cumulative minutes.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "bedside/start.h"
#include "modelling/plan.h"
#include "modelling/rational.h"
#include "modelling/schedule.h"

namespace korvela {

inline constexpr int minutesPerDay = 24 * 60;

// Drops per millilitre of the common giving sets; 20 is the result screen's.
inline constexpr std::array<int, 4> dropFactors = {10, 15, 20, 60};
// The factor after `factor` in dropFactors, round again after the last.
int nextDropFactor(int factor);

// A moment as a clock shows it: rounded to the nearest minute, halves up; `day` counts the
// midnights passed since the start's day (0 the same day).
struct ClockTime {
  int hour = 0;
  int minute = 0;
  int day = 0;
  friend constexpr bool operator==(ClockTime, ClockTime) = default;
};
// Whole minutes after that midnight, as the clock time shows them.
long long shownMinutes(Rational minutes);

// A whole number of digits only; nothing for anything else or for more than `most`.
std::optional<long long> wholeNumber(std::string_view text, long long most);
// "8:05" or "08:05" (blanks around it allowed): minutes after midnight; nothing for anything
// else, hours beyond 23 and minutes beyond 59 included.
std::optional<int> parseClockTime(std::string_view text);

struct BedsideDrip {
  Rational volume;        // mL, as typed
  Rational minutes;       // as on the result screen, adjustments included
  Rational startMinutes;  // after the midnight of the start's day
  Rational endMinutes;
  Rational millilitresPerHour;
  Rational exactDropsPerMinute;  // at the factor
  int wholeDropsPerMinute = 0;   // rounded half up: what the nurse sets and counts
  int dropsPer15Seconds = 0;     // at the whole rate, rounded half up
  // At the whole rate; nothing when it is 0 drops a minute (the drip does not run).
  std::optional<Rational> secondsPerDrop;
  std::optional<Rational> wholeRateMinutes;  // how long the drip really runs
  ClockTime startClock, endClock;            // as the clock shows them
};

// The figures of `volume` mL running in `minutes` from `start` (minutes after the midnight of the
// start's day) at a drop factor; the clock times are left to the caller.
BedsideDrip dripFigures(Rational volume, Rational minutes, Rational start, int factor);

enum class BedsideWarning {
  longerThanADay,  // a drip hangs more than 24 hours
  stopped,         // 0 whole drops a minute
  tooSlowToCount,  // 1 or 2 whole drops a minute: a pump is the better device
  fast,            // above 200 mL/h as shown: check the order
};
inline constexpr std::array<BedsideWarning, 4> bedsideWarnings = {
    BedsideWarning::longerThanADay, BedsideWarning::stopped, BedsideWarning::tooSlowToCount,
    BedsideWarning::fast};

struct BedsideFigures {
  int factor = dropsPerMillilitre;
  // The start as a real moment: the clock times are the local zone's.
  StartMoment startMoment;
  std::vector<BedsideDrip> drips;  // drip i at index i - 1
  Rational totalVolume;
  Rational meanMillilitresPerHour;
  Rational plannedEndMinutes;
  // Every drip at its whole rate, in whole minutes after the start day's midnight as the clock
  // shows it; nothing when one of them does not run.
  std::optional<long long> wholeRateEndMinute;

  int startMinute() const { return startMoment.minute; }  // of the day, 0..1439
  // The clock at `minutes` after the midnight of the start's day: the start moment plus the
  // minutes elapsed since the start, as the local clock shows it.
  ClockTime clockAt(Rational minutes) const;
  ClockTime startClock() const { return clockAt(startMinute()); }
  ClockTime plannedEnd() const { return clockAt(plannedEndMinutes); }
  std::optional<ClockTime> wholeRateEnd() const;
  // The whole-rate end less the planned end, in whole minutes as the two clock times show them.
  std::optional<long long> endDifference() const;
  // The drips (from 1) a warning concerns, in order.
  std::vector<int> dripsWarned(BedsideWarning warning) const;
};

BedsideFigures bedsideFigures(const InfusionPlan& plan, const DripSchedule& schedule,
                              const StartMoment& start, int factor);
bool isWarned(const BedsideDrip& drip, BedsideWarning warning);

// A figure shown with one decimal, in tenths, halves up: what the warnings judge.
long long shownTenths(Rational value);

// The mL planned to be left in the drip's bottle at `minute`: all of it before its start, none
// after its end, in between at its planned rate.
Rational plannedLeftAt(const BedsideDrip& drip, Rational minute);

// The mL left in the bottle at each full hour of the clock while a drip runs (strictly between
// its start and its end), at its planned rate.
struct LevelMark {
  ClockTime time;
  Rational millilitresLeft;
};
std::vector<LevelMark> levelMarks(const BedsideFigures& figures, const BedsideDrip& drip);

}  // namespace korvela
