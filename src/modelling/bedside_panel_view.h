// The bedside panel's picture: a frame over the whole screen, the header, a row per drip, the
// whole-drop check and the warnings below, and its key hints on row 25.
#pragma once

#include "modelling/plan.h"
#include "modelling/schedule.h"

namespace korvela {

// The panel as the settings make it, on page 0.
void drawBedsidePanel(const InfusionPlan& plan, const DripSchedule& schedule);

}  // namespace korvela
