// The bedside figures of a schedule: clock times of every drip from a start time, the rate a
// pump is set to, whole drops to count at a drop factor, the drift whole drops cause, and the
// warnings a nurse should see. Pure computation: it draws nothing.
//
// Every figure is computed in double precision from the schedule's stored values; clock times
// come from the exact cumulative minutes and are rounded to the minute only when shown.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "modelling/plan.h"
#include "modelling/schedule.h"

namespace korvela {

inline constexpr int minutesPerDay = 24 * 60;

// Drops per millilitre of the common giving sets; 20 is the result screen's.
inline constexpr std::array<int, 4> dropFactors = {10, 15, 20, 60};
inline constexpr int defaultDropFactor = 20;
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
// `minutes` after the midnight that begins the start's day.
ClockTime clockTimeAt(double minutes);
// Whole minutes after that midnight, as the clock time shows them.
long long shownMinutes(double minutes);

// "8:05" or "08:05" (blanks around it allowed): minutes after midnight; nothing for anything
// else, hours beyond 23 and minutes beyond 59 included.
std::optional<int> parseClockTime(std::string_view text);

struct BedsideDrip {
  double volume = 0;        // mL
  double minutes = 0;       // as on the result screen, adjustments included
  double startMinutes = 0;  // exact, after the midnight of the start's day
  double endMinutes = 0;
  double millilitresPerHour = 0;
  double exactDropsPerMinute = 0;  // at the factor
  int wholeDropsPerMinute = 0;     // rounded half up: what the nurse sets and counts
  int dropsPer15Seconds = 0;       // at the whole rate, rounded half up
  // At the whole rate; nothing when it is 0 drops a minute (the drip does not run).
  std::optional<double> secondsPerDrop;
  std::optional<double> wholeRateMinutes;  // how long the drip really runs

  ClockTime start() const { return clockTimeAt(startMinutes); }
  ClockTime end() const { return clockTimeAt(endMinutes); }
};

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
  int factor = defaultDropFactor;
  int startMinute = 0;             // of the day, 0..1439
  std::vector<BedsideDrip> drips;  // drip i at index i - 1
  double totalVolume = 0;
  double totalMinutes = 0;
  double meanMillilitresPerHour = 0;
  double plannedEndMinutes = 0;
  // Every drip at its whole rate; nothing when one of them does not run.
  std::optional<double> wholeRateEndMinutes;

  ClockTime plannedEnd() const { return clockTimeAt(plannedEndMinutes); }
  // The whole-rate end less the planned end, in whole minutes as the two clock times show them.
  std::optional<long long> endDifference() const;
  // The drips (from 1) a warning concerns, in order.
  std::vector<int> dripsWarned(BedsideWarning warning) const;
};

BedsideFigures bedsideFigures(const InfusionPlan& plan, const DripSchedule& schedule,
                              int startMinute, int factor);
bool isWarned(const BedsideDrip& drip, BedsideWarning warning);

// The mL left in the bottle at each full clock hour while a drip runs (strictly between its
// start and its end), at its planned rate.
struct LevelMark {
  ClockTime time;
  double millilitresLeft = 0;
};
std::vector<LevelMark> levelMarks(const BedsideDrip& drip);

}  // namespace korvela
