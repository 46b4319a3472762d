// The parameter dialogue: the program's main loop over the three questions of a plan.
#pragma once

#include "modelling/plan.h"

namespace korvela {

enum class DialogueState { askHours, askDripCount, askVolume, showResult };

// The plan being asked for; begun afresh by every runPlanner.
extern InfusionPlan infusionPlan;

// The dialogue's background in text mode: the title frame on rows 1 to 3 and the result
// screen's status line on row 25, kept in page 1.
void prepareBackground();

// Never returns: the program ends at F10 on the hours question or in the error trap.
[[noreturn]] void runPlanner();

}  // namespace korvela
