// What the bedside panel keeps from its first opening until the program ends: the start, the
// drop factor, the reading and the way chosen, and where the lines below its rows are scrolled
// to. The panel, its view, the reading's questions and the sheet read it; it reads none of them,
// only the pure figures it holds.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "bedside/figures.h"
#include "bedside/reading.h"
#include "bedside/start.h"
#include "modelling/plan.h"
#include "modelling/schedule.h"

namespace korvela {

// The start and the drop factor, kept from the panel's first opening until the program ends.
struct BedsideSettings {
  // The start as a real moment, from the clock at the first opening or as typed since: the clock
  // times follow the local zone. The panel sets it before any figures are asked for.
  std::optional<StartMoment> start;
  int factor = dropsPerMillilitre;
};
extern BedsideSettings bedsideSettings;

// The reading on the panel; it lasts while the plan does.
struct BedsideReadingState {
  std::optional<BedsideReading> reading;
  // The way chosen; the rows show the other one when only that one is offered (shownWay).
  ReadingWay way = ReadingWay::finishOnTime;
};
extern BedsideReadingState bedsideReadingState;

// The lines below the drip rows as last drawn, and where they are scrolled to.
struct BlockScroll {
  std::vector<std::string> texts;
  int rows = 0;   // how many the block shows
  int first = 0;  // the one on its top row, from 0
  int last() const { return std::max(0, static_cast<int>(texts.size()) - rows); }
};
extern BlockScroll bedsideBlockScroll;

// The figures the settings give.
BedsideFigures figuresOf(const InfusionPlan& plan, const DripSchedule& schedule,
                         const BedsideSettings& settings);
// The figures of the reading for the panel's plan as it stands, when there is a reading.
std::optional<ReadingFigures> currentReading(const BedsideFigures& figures);
// A new plan, a minute moved or a new start: the reading no longer fits it.
void dropBedsideReading();

}  // namespace korvela
