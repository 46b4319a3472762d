// The drip schedule: per-drip minutes, hours, drop rates and bar geometry of a plan, and the
// one interactive rule, moving single minutes across the selected boundary.
//
// Every value is a 32-bit real; every formula is evaluated in double precision from the stored
// values and rounded to 32 bits when stored; floors apply to the unrounded quotient.
#pragma once

#include <array>
#include <cstdint>

#include "modelling/plan.h"

namespace korvela {

inline constexpr int chartStartColumn = 3;
inline constexpr int chartCells = 76;

struct DripSchedule {
  using PerDrip = std::array<float, maxDrips + 1>;  // indexed 1..dripCount

  float totalMinutes = 0;
  PerDrip minutes{};         // at least 1 after any adjustment; may carry a fraction
  PerDrip wholeHours{};      // floor(minutes / 60)
  PerDrip restMinutes{};     // minutes - wholeHours * 60, in [0, 60)
  PerDrip dropsPerMinute{};  // volume / minutes * 20
  PerDrip barLength{};
  PerDrip barColour{};
  PerDrip barStart{};
  float barScale = 0;  // minutes per bar cell
  float selected = 1;  // the boundary between drips selected and selected + 1
};

// What one key did to the schedule. The schedule makes no sound: refusing a key it does not
// know is the screen's.
enum class ScheduleChange {
  none,         // a selection key, or a move the one-minute floor refused
  minuteMoved,  // a minute crossed the selected boundary
  unknownKey,   // not a cursor key: nothing changed
};

void splitEvenly(const InfusionPlan& plan, DripSchedule& schedule);
void layoutBars(DripSchedule& schedule, float dripCount);
// One extended key, by its scan code, applied to the selection or to the minutes.
ScheduleChange adjustSchedule(DripSchedule& schedule, float dripCount, std::uint8_t scanCode);
void recomputeDrip(const InfusionPlan& plan, DripSchedule& schedule, int drip);
void layoutPair(DripSchedule& schedule);
// One cursor key as the result screen applies it: adjustSchedule, then the drips either side of
// the boundary the key leaves selected recomputed and their bars laid out again.
ScheduleChange applyScheduleKey(const InfusionPlan& plan, DripSchedule& schedule,
                                std::uint8_t scanCode);

}  // namespace korvela
