// The result screen: the schedule of a completed plan as a bar chart and a table.
#pragma once

#include "modelling/plan.h"

namespace korvela {

// Runs until F10 or Esc; copies page 1 to page 0 before it returns.
void showResultScreen(InfusionPlan& plan);

}  // namespace korvela
