#include "modelling/report.h"

namespace korvela {

// Not built yet: F9 returns at once until the report and the printer hand-over exist.
void printReport(const InfusionPlan&, const DripSchedule&) {}

}  // namespace korvela
