/*
 * Ties the bedside panel to the result screen by replacing its hooks in one assignment.
 */
#include "bedside/installation.h"

#include "bedside/panel.h"
#include "bedside/state.h"
#include "modelling/result_screen_hooks.h"

namespace korvela {

void installBedsidePanel() {
  resultScreenHooks = {.panelKey = showBedsidePanel, .timesChanged = dropBedsideReading};
}

}  // namespace korvela
