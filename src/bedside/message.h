// The bedside panel's own messages: a box in the panel's colours, closed by any key, for what
// went wrong at the panel without taking the plan away.
#pragma once

#include <string_view>

#include "console/printing.h"

namespace korvela {

// The sheet `name` that did not reach the printer, and why, in a box over the panel's rows with
// one beep, until a key is pressed.
void tellSheetNotPrinted(std::string_view name, const PrintFailure& failure);

// F8 with only one way offered: the way that is not, and why, from `why`.
void tellNoOtherWay(std::string_view why);

}  // namespace korvela
