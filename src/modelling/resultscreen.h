// The result screen: the schedule of a completed plan as a bar chart and a table.
#pragma once

#include "modelling/plan.h"
#include "modelling/schedule.h"

namespace korvela {

// The schedule on the screen; built afresh at every entry.
extern DripSchedule dripSchedule;

// Runs until F10 or Esc; copies page 1 to page 0 before it returns.
void showResultScreen(InfusionPlan& plan);
// The four number cells of drip i's table row, in the colours current at the call, and the rest
// of the rate's unit in the table's colours, which are current on return.
void drawDripNumbers(int drip);

}  // namespace korvela
