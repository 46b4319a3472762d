// The bedside reading on the panel: F7 asks for it, F8 switches between its two ways; it lasts
// while the plan does.
#pragma once

#include "modelling/plan.h"
#include "modelling/schedule.h"

namespace korvela {

// Asks the reading's time, drip and mL left; Esc or F10 at any question keeps what was there.
void askBedsideReading(const InfusionPlan& plan, const DripSchedule& schedule);
// Way А to way Б and back, when the other way is offered; a message says why when it is not.
// Nothing without a reading.
void switchReadingWay(const InfusionPlan& plan, const DripSchedule& schedule);

}  // namespace korvela
