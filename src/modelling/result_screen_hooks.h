// What a floor above adds to the result screen: the screen offers F5 and says when the times it
// shows change, and what is set here does the rest (the bedside panel and its reading).
#pragma once

#include <functional>

#include "modelling/plan.h"
#include "modelling/schedule.h"

namespace korvela {

struct ResultScreenHooks {
  // F5: a panel over the screen, which puts the screen back from page 2 as it returns. Unset,
  // F5 is a key the screen does not know.
  std::function<void(const InfusionPlan&, const DripSchedule&)> panelKey;
  // A new plan on the screen, or a minute moved across the selected boundary.
  std::function<void()> timesChanged;
};
// Set as the program starts, before the first plan.
extern ResultScreenHooks resultScreenHooks;

}  // namespace korvela
