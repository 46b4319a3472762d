// The bedside reading on the panel: F7 asks for it, F8 switches between its two ways; it lasts
// while the plan does.
#pragma once

#include <optional>

#include "bedside/panel.h"
#include "bedside/reading.h"
#include "modelling/plan.h"
#include "modelling/schedule.h"

namespace korvela {

struct BedsideReadingState {
  std::optional<BedsideReading> reading;
  // The way chosen; the rows show the other one when only that one is offered (shownWay).
  ReadingWay way = ReadingWay::finishOnTime;
};
extern BedsideReadingState bedsideReadingState;

// A new plan, a minute moved or a new start: the reading no longer fits it.
void dropBedsideReading();
// Asks the reading's time, drip and mL left; Esc or F10 at any question keeps what was there.
void askBedsideReading(const InfusionPlan& plan, const DripSchedule& schedule);
// Way А to way Б and back, when the other way is offered; a message says why when it is not.
// Nothing without a reading.
void switchReadingWay(const InfusionPlan& plan, const DripSchedule& schedule);

// The figures of the reading for the panel's plan as it stands, when there is a reading.
std::optional<ReadingFigures> currentReading(const BedsideFigures& figures);

}  // namespace korvela
