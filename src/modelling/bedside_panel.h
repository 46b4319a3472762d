// The bedside panel behind F5 on the result screen: clock times, mL/h and whole drops of the
// schedule as it stands, the whole-drop check and the warnings, and the bedside sheet on F9.
#pragma once

#include "modelling/bedside.h"
#include "modelling/plan.h"
#include "modelling/schedule.h"
#include "platform/terminal.h"

namespace korvela {

// The start and the drop factor, kept from the panel's first opening until the program ends.
struct BedsideSettings {
  bool startSet = false;  // the start comes from the clock at the first opening
  int startMinute = 0;    // of the day
  CalendarDate startDate;
  int factor = defaultDropFactor;
};
extern BedsideSettings bedsideSettings;

// The help topic of the panel: the records after the four topics of the questions and the
// result screen.
inline constexpr int bedsideHelpFirst = 195;
inline constexpr int bedsideHelpLast = 242;

// Runs until Esc or F10, then puts the result screen back from page 2.
void showBedsidePanel(const InfusionPlan& plan, const DripSchedule& schedule);

// The panel as the settings make it, on page 0.
void drawBedsidePanel(const InfusionPlan& plan, const DripSchedule& schedule);
// Asks for a new start time until one is valid or F10 leaves the question unchanged.
void askBedsideStart(const InfusionPlan& plan, const DripSchedule& schedule);

}  // namespace korvela
