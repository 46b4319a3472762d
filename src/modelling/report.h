// The printed report of a schedule.
#pragma once

#include "modelling/plan.h"
#include "modelling/schedule.h"

namespace korvela {

void printReport(const InfusionPlan& plan, const DripSchedule& schedule);

}  // namespace korvela
