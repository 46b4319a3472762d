// The bedside panel's picture: a frame over the whole screen, the header, a row per drip, the
// reading, the whole-drop check and the warnings below (scrolled when they do not all fit), and
// its key hints on row 25.
#pragma once

#include "modelling/plan.h"
#include "modelling/schedule.h"

namespace korvela {

// The panel as the settings make it, on page 0.
void drawBedsidePanel(const InfusionPlan& plan, const DripSchedule& schedule);

// The lines below the drip rows scroll when they do not all fit: a line or a page at a time.
enum class BlockStep { lineUp, lineDown, pageUp, pageDown };
// Scrolls them as last drawn, within their bounds; false when there is nothing that way.
bool scrollBelowTheRows(BlockStep step);
// Back to their first line, as the panel opens.
void showBelowTheRowsFromTheTop();

}  // namespace korvela
