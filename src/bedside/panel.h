// The bedside panel behind F5 on the result screen: clock times, mL/h and whole drops of the
// schedule as it stands, the whole-drop check and the warnings, and the bedside sheet on F9.
#pragma once

#include "modelling/plan.h"
#include "modelling/schedule.h"

namespace korvela {

// Runs until Esc or F10, then puts the result screen back from page 2.
void showBedsidePanel(const InfusionPlan& plan, const DripSchedule& schedule);

// Asks for a new start time until one is valid or F10 leaves the question unchanged.
void askBedsideStart(const InfusionPlan& plan, const DripSchedule& schedule);

}  // namespace korvela
