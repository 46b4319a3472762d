/*
 * Points the result screen's hooks at the bedside panel and at the dropping of its reading.
 */
#include "modelling/bedside_installation.h"

#include "modelling/bedside_panel.h"
#include "modelling/bedside_reading_panel.h"
#include "modelling/result_screen_hooks.h"

namespace korvela {

void installBedsidePanel() {
  resultScreenHooks = {.panelKey = showBedsidePanel, .timesChanged = dropBedsideReading};
}

}  // namespace korvela
