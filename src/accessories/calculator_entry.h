// The calculator's keys, and one number typed into it key by key.
#pragma once

#include <string>

#include "accessories/calculator_state.h"

namespace korvela {

bool isCalculatorOperator(char c);

// Clears `text` and reads one number into it key by key, until an operator, Enter or Esc
// becomes the state's ending key.
void readCalculatorEntry(CalculatorState& state, std::string& text);

}  // namespace korvela
