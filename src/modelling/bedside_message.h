// The bedside panel's own messages: a box in the panel's colours, closed by any key, for what
// went wrong at the panel without taking the plan away.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/printing.h"

namespace korvela {

// The lines in a box over the panel's rows with one beep, until a key is pressed.
void showBedsideMessage(const std::vector<std::string>& lines);
// Why a file could not be written or a spooler started, in words, for the failure's number.
std::string failureReason(int number);
// The sheet `name` that did not reach the printer, and why.
void tellSheetNotPrinted(std::string_view name, const PrintFailure& failure);

}  // namespace korvela
