/*
 * Holds the panel's shared state and works out figures from it on each call, storing none.
 */
#include "bedside/state.h"

namespace korvela {

BedsideSettings bedsideSettings;
BedsideReadingState bedsideReadingState;
BlockScroll bedsideBlockScroll;

BedsideFigures figuresOf(const InfusionPlan& plan, const DripSchedule& schedule,
                         const BedsideSettings& settings) {
  // Throws std::bad_optional_access while no start is set.
  return bedsideFigures(plan, schedule, settings.start.value(), settings.factor);
}

std::optional<ReadingFigures> currentReading(const BedsideFigures& figures) {
  if (!bedsideReadingState.reading) return std::nullopt;
  return readingFigures(figures, *bedsideReadingState.reading);
}

void dropBedsideReading() {
  // Resets the chosen way to finishOnTime as well.
  bedsideReadingState = {};
}

}  // namespace korvela
